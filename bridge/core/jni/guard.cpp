#include "guard.h"

namespace nimbrel {

void Guard::throwNew(const char* className, const char* what) {
  if (rejected()) return;
  // Rejected whether or not the throw succeeds: FindClass that fails leaves its
  // own error pending.
  state_ = State::rejected;
  jclass type = env_->FindClass(className);
  if (type == nullptr) return;
  env_->ThrowNew(type, what);
  env_->DeleteLocalRef(type);
}

void Guard::throwNullPointer(const char* what) {
  throwNew("java/lang/NullPointerException", what);
}

void Guard::throwIllegalArgument(const char* what) {
  throwNew("java/lang/IllegalArgumentException", what);
}

void Guard::throwIndexOutOfBounds(const char* what) {
  throwNew("java/lang/ArrayIndexOutOfBoundsException", what);
}

void Guard::throwReadOnlyBuffer() {
  if (rejected()) return;
  state_ = State::rejected;
  // The exception has no constructor that takes a message, so ThrowNew cannot make it.
  jclass type = env_->FindClass("java/nio/ReadOnlyBufferException");
  if (type == nullptr) return;
  if (jmethodID create = env_->GetMethodID(type, "<init>", "()V")) {
    if (jobject exception = env_->NewObject(type, create)) {
      env_->Throw(static_cast<jthrowable>(exception));
      env_->DeleteLocalRef(exception);
    }
  }
  env_->DeleteLocalRef(type);
}

void Guard::throwOutOfMemory(const char* what) {
  throwNew("java/lang/OutOfMemoryError", what);
}

}  // namespace nimbrel
