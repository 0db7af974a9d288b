// A region of a direct java.nio buffer handed to Steamworks in place: the
// elements from `first` up to, not including, `end`. Java passes the two
// bounds itself (a position and a limit, or a start and an end index), so they
// are checked against the buffer's capacity before anything is handed on:
// null is rejected with NullPointerException; a heap buffer, a bound outside
// 0..capacity or first above end with IllegalArgumentException. A region that
// Steamworks writes into must not be of a read-only buffer
// (asReadOnlyBuffer), which is rejected with ReadOnlyBufferException, as Java
// rejects a put into it.
#pragma once

#include <jni.h>

#include <cstddef>

#include "guard.h"

namespace nimbrel {

// Whether Steamworks only reads the region or writes into it.
enum class Access { read, write };

class DirectRegion {
 public:
  // Inline: the data natives run it on every call.
  [[gnu::always_inline]] DirectRegion(Guard& guard, jobject buffer, jint first, jint end, Access access,
                                      std::size_t elementSize = 1)
      : first_(first), end_(end), elementSize_(elementSize) {
    void* address = addressOf(guard, buffer, access);
    if (address == nullptr) return;
    jlong capacity = guard.env()->GetDirectBufferCapacity(buffer);
    if (first < 0 || end < first || end > capacity) {
      guard.throwIllegalArgument("region lies outside the buffer");
      return;
    }
    base_ = address;
  }

  // The bytes Steamworks writes from the buffer's start when Java's two bounds
  // select a stretch of content rather than of the buffer (UGCRead): the
  // content from `offset` up to `limit` lands at element 0, so 0 <= offset <=
  // limit is checked, and that the limit - offset bytes fit in the buffer.
  // Steamworks writes there, so the buffer must be writable.
  static DirectRegion fromStart(Guard& guard, jobject buffer, jint offset, jint limit);

  // The first element of the region.
  void* begin() const { return static_cast<char*>(base_) + static_cast<std::size_t>(first_) * elementSize_; }
  // The region's length in elements and in bytes.
  std::size_t count() const { return static_cast<std::size_t>(end_ - first_); }
  std::size_t bytes() const { return count() * elementSize_; }

 private:
  DirectRegion(jint first, jint end, std::size_t elementSize) : first_(first), end_(end), elementSize_(elementSize) {}
  // The buffer's address, or null with the exception for a null, heap or (for
  // writing) read-only buffer pending.
  static void* addressOf(Guard& guard, jobject buffer, Access access) {
    if (guard.rejected()) return nullptr;
    if (buffer == nullptr) {
      guard.throwNullPointer("buffer is null");
      return nullptr;
    }
    void* address = guard.env()->GetDirectBufferAddress(buffer);
    if (address == nullptr) {
      guard.throwIllegalArgument("buffer is not direct");
      return nullptr;
    }
    if (access == Access::write && !isWritable(guard, buffer)) return nullptr;
    return address;
  }
  // Asks the buffer (Buffer.isReadOnly); out of line, as only the natives
  // that Steamworks writes through pay for it.
  static bool isWritable(Guard& guard, jobject buffer);

  void* base_ = nullptr;
  jint first_;
  jint end_;
  std::size_t elementSize_;
};

}  // namespace nimbrel
