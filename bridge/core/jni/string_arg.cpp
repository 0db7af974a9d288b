#include "string_arg.h"

namespace nimbrel {

void StringArg::useStandardForm() {
  if (zentrobe::utf8::holdsNul(chars_)) {
    throwIllegalArgument(env_, "string argument holds U+0000");
    release();
    return;
  }
  standard_ = NativeArray<char>(env_, zentrobe::utf8::standardSize(chars_) + 1);
  if (!standard_) return;  // OutOfMemoryError pending
  zentrobe::utf8::toStandard(chars_, standard_.get());
  text_ = standard_.get();
}

}  // namespace nimbrel
