// A lock the thread-safety analysis knows, and its scoped holder. Built on the system's own lock
// rather than std::mutex: the Windows library is built without Microsoft's C++ runtime library
// (bridge/core/cxx_runtime.cpp), so it has no std::mutex, and runs no start-up code, so a lock is
// set up by constant initialisation (constexpr Mutex()).
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#endif

#include "thread_annotations.h"

namespace nimbrel {

class CAPABILITY("mutex") Mutex {
 public:
  constexpr Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

#if defined(_WIN32)
  void lock() ACQUIRE() { AcquireSRWLockExclusive(&lock_); }
  void unlock() RELEASE() { ReleaseSRWLockExclusive(&lock_); }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
#else
  void lock() ACQUIRE() { pthread_mutex_lock(&lock_); }
  void unlock() RELEASE() { pthread_mutex_unlock(&lock_); }

 private:
  pthread_mutex_t lock_ = PTHREAD_MUTEX_INITIALIZER;
#endif
};

// Holds `mutex` from its construction to the end of its scope.
class SCOPED_CAPABILITY ScopedLock {
 public:
  explicit ScopedLock(Mutex& mutex) ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
  ~ScopedLock() RELEASE() { mutex_.unlock(); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;

 private:
  Mutex& mutex_;
};

}  // namespace nimbrel
