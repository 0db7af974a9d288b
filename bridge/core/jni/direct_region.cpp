#include "direct_region.h"

#include "errors.h"

namespace nimbrel {

void* DirectRegion::addressOf(JNIEnv* env, jobject buffer) {
  if (rejected(env)) return nullptr;
  if (buffer == nullptr) {
    throwNullPointer(env, "buffer is null");
    return nullptr;
  }
  void* address = env->GetDirectBufferAddress(buffer);
  if (address == nullptr) throwIllegalArgument(env, "buffer is not direct");
  return address;
}

DirectRegion::DirectRegion(JNIEnv* env, jobject buffer, jint first, jint end, std::size_t elementSize)
    : first_(first), end_(end), elementSize_(elementSize) {
  void* address = addressOf(env, buffer);
  if (address == nullptr) return;
  jlong capacity = env->GetDirectBufferCapacity(buffer);
  if (first < 0 || end < first || end > capacity) {
    throwIllegalArgument(env, "region lies outside the buffer");
    return;
  }
  base_ = address;
}

DirectRegion DirectRegion::fromStart(JNIEnv* env, jobject buffer, jint offset, jint limit) {
  void* address = addressOf(env, buffer);
  if (address == nullptr) return DirectRegion(0, 0, 1);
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
