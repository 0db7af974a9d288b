#include "failing_memory.h"

#include <cstddef>
#include <new>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define STRESS_UNDER_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define STRESS_UNDER_TSAN 1
#endif

namespace stress {
namespace {

thread_local bool objectFails = false;
thread_local bool arrayFails = false;

[[maybe_unused]] bool take(bool& fails) {
  const bool failing = fails;
  fails = false;
  return failing;
}

}  // namespace

#if defined(STRESS_UNDER_TSAN)
bool memoryCanFail() { return false; }
#else
bool memoryCanFail() { return true; }
#endif

void failNextObject() { objectFails = true; }
void failNextArray() { arrayFails = true; }
void failNothing() { objectFails = arrayFails = false; }

}  // namespace stress

#if !defined(STRESS_UNDER_TSAN)
// Through the ordinary allocation (the sanitizers' own), so that each block is freed as it was
// allocated.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (stress::take(stress::objectFails)) return nullptr;
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (stress::take(stress::arrayFails)) return nullptr;
  try {
    return ::operator new[](size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
#endif
