// A region of a direct java.nio buffer handed to Steamworks in place: the
// elements from `first` up to, not including, `end`. Java passes the two
// bounds itself (a position and a limit, or a start and an end index), so they
// are checked against the buffer's capacity before anything is handed on:
// null is rejected with NullPointerException; a heap buffer, a bound outside
// 0..capacity or first above end with IllegalArgumentException.
#pragma once

#include <jni.h>

#include <cstddef>

namespace nimbrel {

class DirectRegion {
 public:
  DirectRegion(JNIEnv* env, jobject buffer, jint first, jint end, std::size_t elementSize = 1);

  // The bytes Steamworks writes from the buffer's start when Java's two bounds
  // select a stretch of content rather than of the buffer (UGCRead): the
  // content from `offset` up to `limit` lands at element 0, so 0 <= offset <=
  // limit is checked, and that the limit - offset bytes fit in the buffer.
  static DirectRegion fromStart(JNIEnv* env, jobject buffer, jint offset, jint limit);

  // The first element of the region.
  void* begin() const { return static_cast<char*>(base_) + static_cast<std::size_t>(first_) * elementSize_; }
  // The region's length in elements and in bytes.
  std::size_t count() const { return static_cast<std::size_t>(end_ - first_); }
  std::size_t bytes() const { return count() * elementSize_; }

  explicit operator bool() const { return base_ != nullptr; }

 private:
  DirectRegion(jint first, jint end, std::size_t elementSize) : first_(first), end_(end), elementSize_(elementSize) {}
  // The buffer's address, or null with the exception for a null or heap buffer pending.
  static void* addressOf(JNIEnv* env, jobject buffer);

  void* base_ = nullptr;
  jint first_;
  jint end_;
  std::size_t elementSize_;
};

}  // namespace nimbrel
