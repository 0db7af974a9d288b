/*
 * The out-of-line parts of DirectRegion: the read-only check that only regions Steamworks writes
 * into pay for, and the constructor for content filled from the buffer's start.
 */
#include "direct_region.h"

#include "local_ref.h"

namespace nimbrel {

bool DirectRegion::isWritable(Guard& guard, jobject buffer) {
  JNIEnv* env = guard.env();
  const LocalRef<jclass> type(env, env->GetObjectClass(buffer));
  if (!type) {
    guard.failed();
    return false;
  }
  const jmethodID isReadOnly = env->GetMethodID(type.get(), "isReadOnly", "()Z");
  if (isReadOnly == nullptr) {
    guard.failed();
    return false;
  }
  // This result cannot tell whether isReadOnly threw, so the guard must ask the VM next.
  const jboolean readOnly = env->CallBooleanMethod(buffer, isReadOnly);
  guard.mayHaveThrown();
  if (guard.rejected()) return false;
  if (readOnly == JNI_FALSE) return true;
  guard.throwReadOnlyBuffer();
  return false;
}

DirectRegion DirectRegion::fromStart(Guard& guard, jobject buffer, jint offset, jint limit) {
  void* address = addressOf(guard, buffer, Access::write);
  // Both bounds are 0, so count() and bytes() give 0 and the base stays null.
  if (address == nullptr) return DirectRegion(0, 0, 1);
  jlong capacity = guard.env()->GetDirectBufferCapacity(buffer);
  // limit - offset cannot overflow once 0 <= offset <= limit.
  if (offset < 0 || limit < offset || limit - offset > capacity) {
    guard.throwIllegalArgument("content stretch does not fit the buffer");
    return DirectRegion(0, 0, 1);
  }
  // For example, offset 10 and limit 30 give a 20-byte region from the buffer's address, whatever
  // the buffer's position.
  DirectRegion region(0, limit - offset, 1);
  region.base_ = address;
  return region;
}

}  // namespace nimbrel
