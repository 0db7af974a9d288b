#include "direct_region.h"

#include "errors.h"

namespace nimbrel {

DirectRegion DirectRegion::fromStart(After after, jobject buffer, jint offset, jint limit) {
  void* address = addressOf(after, buffer);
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
