#include "guard.h"

#include "local_ref.h"

namespace nimbrel {

jclass Guard::rejectWith(const char* className) {
  if (rejected()) return nullptr;
  // Rejected whether or not the throw succeeds: FindClass that fails leaves its
  // own error pending.
  state_ = State::rejected;
  return env_->FindClass(className);
}

void Guard::throwNew(const char* className, const char* what) {
  const LocalRef<jclass> type(env_, rejectWith(className));
  if (type) env_->ThrowNew(type.get(), what);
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
  // The exception has no constructor that takes a message, so ThrowNew cannot make it.
  const LocalRef<jclass> type(env_, rejectWith("java/nio/ReadOnlyBufferException"));
  if (!type) return;
  const jmethodID create = env_->GetMethodID(type.get(), "<init>", "()V");
  if (create == nullptr) return;
  const LocalRef<jobject> exception(env_, env_->NewObject(type.get(), create));
  if (exception) env_->Throw(static_cast<jthrowable>(exception.get()));
}

void Guard::throwOutOfMemory(const char* what) {
  throwNew("java/lang/OutOfMemoryError", what);
}

}  // namespace nimbrel
