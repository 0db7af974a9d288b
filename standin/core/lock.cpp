/*
 * Implements the Windows Lock by building a critical section inside the lock's own byte storage,
 * so that lock.h does not have to include windows.h; other platforms use std::mutex instead.
 */
#include "lock.h"

#if defined(_WIN32)
#include <windows.h>

namespace standin {
namespace {

CRITICAL_SECTION* section(unsigned char* storage) {
  return reinterpret_cast<CRITICAL_SECTION*>(storage);
}

}  // namespace

Lock::Lock() {
  // The 64 bytes aligned to void* must hold a CRITICAL_SECTION, or the build stops here.
  static_assert(sizeof(CRITICAL_SECTION) <= sizeof section_ && alignof(CRITICAL_SECTION) <= alignof(void*),
                "a critical section must fit the lock");
  InitializeCriticalSection(section(section_));
}

Lock::~Lock() {
  DeleteCriticalSection(section(section_));
}

void Lock::lock() {
  EnterCriticalSection(section(section_));
}

void Lock::unlock() {
  LeaveCriticalSection(section(section_));
}

}  // namespace standin
#endif
