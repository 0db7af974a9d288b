// The stand-in's locks. Its calls come from any number of threads while
// another pumps; each part of its state has a lock of its own, held only
// while that state is read or changed, never while a slot runs.
#pragma once

#include <mutex>

namespace standin {

#if defined(_WIN32)
// mingw-w64's win32 thread model, with which the Windows builds are made, has
// no std::mutex: a critical section of Windows stands in, which the thread
// that holds it may also enter again.
class Lock {
 public:
  Lock();
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  void lock();
  void unlock();

 private:
  alignas(void*) unsigned char section_[64];
};
using RecursiveLock = Lock;
#else
using Lock = std::mutex;
using RecursiveLock = std::recursive_mutex;
#endif

using Held = std::lock_guard<Lock>;

}  // namespace standin
