#include "string_arg.h"

#include "errors.h"
#include "utf8.h"

namespace nimbrel {

StringArg::StringArg(JNIEnv* env, jstring string) : env_(env), string_(string) {
  if (rejected(env)) return;
  if (string == nullptr) {
    throwNullPointer(env, "string argument is null");
    return;
  }
  jboolean isCopy = JNI_FALSE;
  chars_ = env->GetStringUTFChars(string, &isCopy);
  if (chars_ == nullptr) return;  // OutOfMemoryError pending
  if (zentrobe::utf8::needsStandardForm(chars_)) {
    standard_.emplace(env, zentrobe::utf8::standardSize(chars_) + 1);
    if (!*standard_) return;  // OutOfMemoryError pending
    zentrobe::utf8::toStandard(chars_, standard_->get());
    text_ = standard_->get();
  } else {
    text_ = chars_;
  }
}

StringArg::~StringArg() {
  release();
}

void StringArg::release() {
  if (chars_ != nullptr) env_->ReleaseStringUTFChars(string_, chars_);
  chars_ = nullptr;
  text_ = nullptr;
  standard_.reset();
}

}  // namespace nimbrel
