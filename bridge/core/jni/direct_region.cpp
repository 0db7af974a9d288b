#include "direct_region.h"

#include "errors.h"
#include "local_ref.h"

namespace nimbrel {

bool DirectRegion::isWritable(JNIEnv* env, jobject buffer) {
  const LocalRef<jclass> type(env, env->GetObjectClass(buffer));
  if (!type) return false;
  const jmethodID isReadOnly = env->GetMethodID(type.get(), "isReadOnly", "()Z");
  if (isReadOnly == nullptr) return false;
  const jboolean readOnly = env->CallBooleanMethod(buffer, isReadOnly);
  if (env->ExceptionCheck()) return false;
  if (readOnly == JNI_FALSE) return true;
  throwReadOnlyBuffer(env);
  return false;
}

DirectRegion DirectRegion::fromStart(After after, jobject buffer, jint offset, jint limit) {
  void* address = addressOf(after, buffer, Access::write);
  if (address == nullptr) return DirectRegion(0, 0, 1);
  JNIEnv* env = after.env();
  jlong capacity = env->GetDirectBufferCapacity(buffer);
  // limit - offset cannot overflow once 0 <= offset <= limit.
  if (offset < 0 || limit < offset || limit - offset > capacity) {
    throwIllegalArgument(env, "content stretch does not fit the buffer");
    return DirectRegion(0, 0, 1);
  }
  DirectRegion region(0, limit - offset, 1);
  region.base_ = address;
  return region;
}

}  // namespace nimbrel
