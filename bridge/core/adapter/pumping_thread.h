// The thread inside the event pump, and its JNIEnv. The pump is a native, so
// for as long as it runs, the env it was called with is the pumping thread's
// own; every event of that pump is delivered on that thread and takes the env
// from here instead of asking the VM once more per event. Nothing outlives the
// pump: once it returns, the thread may end and its env with it.
#pragma once

#include <jni.h>

#include <atomic>
#include <cstdint>

#if !defined(_WIN32)
#include <pthread.h>
#endif

namespace nimbrel {

class PumpingThread {
 public:
  // The pump's env, made known to the deliveries of this pump. A pump run
  // inside a delivery (a listener that pumps) finds its thread known already.
  explicit PumpingThread(JNIEnv* env);
  ~PumpingThread();
  PumpingThread(const PumpingThread&) = delete;
  PumpingThread& operator=(const PumpingThread&) = delete;

  // The env of the calling thread when it is inside the pump native, else
  // null: a second thread pumping at the same time, or Steamworks' pump
  // called by other code, must ask the VM. Asked once per event, so inline.
  static JNIEnv* envOfCaller() {
    return pumping_.load(std::memory_order_relaxed) == callingThread() ? env_ : nullptr;
  }

 private:
#if defined(_WIN32)
  static std::uintptr_t callingThread();  // GetCurrentThreadId, kept out of <windows.h>' reach
#else
  static std::uintptr_t callingThread() { return static_cast<std::uintptr_t>(pthread_self()); }  // an integer on glibc
#endif

  // No thread has the identity 0 on either system. While a thread is named
  // here it is inside the pump, alive, so its identity cannot pass to a new
  // thread.
  static inline std::atomic<std::uintptr_t> pumping_{0};
  // Written and read only by the thread named in `pumping_`.
  static inline JNIEnv* env_ = nullptr;

  bool claimed_;
};

}  // namespace nimbrel
