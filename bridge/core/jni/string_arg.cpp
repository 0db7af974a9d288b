/*
 * The slow path of StringArg, taken when the VM's characters are not standard UTF-8.
 */
#include "string_arg.h"

namespace nimbrel {

void StringArg::useStandardForm(Guard& guard) {
  if (zentrobe::utf8::holdsNul(chars_)) {
    guard.throwIllegalArgument("string argument holds U+0000");
    // Releasing empties the holder, so get() gives null.
    release();
    return;
  }
  standard_ = NativeArray<char>(guard, zentrobe::utf8::standardSize(chars_) + 1);
  if (!standard_) return;  // OutOfMemoryError pending
  zentrobe::utf8::toStandard(chars_, standard_.get());
  text_ = standard_.get();
}

}  // namespace nimbrel
