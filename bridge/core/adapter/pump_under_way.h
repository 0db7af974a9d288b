// The event pump native, for as long as it runs. Two things hang on it:
// - Removed adapters are freed only once no pump is under way: a pump that began before an
//   adapter's slots left the library may still run one of them. Any number of threads may pump
//   at once; the registry counts them (adapters::pumpStarted, adapters::pumpFinished).
// - The pumping thread's JNIEnv: every event of a pump is delivered on the pump's thread, and
//   takes the env from here instead of asking the VM once per event. Nothing outlives the pump:
//   once it returns, the thread may end and its env with it.
#pragma once

#include <jni.h>

#include <atomic>
#include <cstdint>

#if !defined(_WIN32)
#include <pthread.h>
#endif

namespace nimbrel {

// Built on the stack of the pump native, around the library's pump, on the thread that pumps.
class PumpUnderWay {
 public:
  // Counts the pump, then names its thread and `env` for its deliveries, unless another thread
  // is named already (a second thread pumping at once asks the VM instead). A pump run inside a
  // delivery (a listener that pumps) finds its thread named already.
  explicit PumpUnderWay(JNIEnv* env);
  // Lets go of the thread's name if it took it, then stops counting the pump, which frees the
  // removed adapters should it be the last pump under way.
  ~PumpUnderWay();
  PumpUnderWay(const PumpUnderWay&) = delete;
  PumpUnderWay& operator=(const PumpUnderWay&) = delete;

  // The env of the calling thread when it is the named pump's thread, else null: another thread
  // pumping at the same time, or the library's pump called by other code, must ask the VM. Any
  // thread may ask; asked once per event, so inline.
  static JNIEnv* envOfCaller() {
    return pumping_.load(std::memory_order_relaxed) == callingThread() ? env_ : nullptr;
  }

 private:
#if defined(_WIN32)
  static std::uintptr_t callingThread();  // GetCurrentThreadId, kept out of <windows.h>' reach
#else
  static std::uintptr_t callingThread() { return static_cast<std::uintptr_t>(pthread_self()); }  // an integer on glibc
#endif

  // - The named thread, or 0: no thread has the identity 0 on either system.
  // - While a thread is named here it is inside the pump, alive, so its identity cannot pass to a
  //   new thread; only that thread writes or reads env_, and only it clears the name.
  static inline std::atomic<std::uintptr_t> pumping_{0};
  static inline JNIEnv* env_ = nullptr;

  bool named_;
};

}  // namespace nimbrel
