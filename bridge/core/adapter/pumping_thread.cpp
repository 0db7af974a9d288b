/*
 * Claims the pumping-thread name and the env for a pump's deliveries while no thread holds the
 * name.
 */
#include "pumping_thread.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace nimbrel {

PumpingThread::PumpingThread(JNIEnv* env) {
  std::uintptr_t nobody = 0;
  claimed_ = pumping_.compare_exchange_strong(nobody, callingThread(), std::memory_order_acquire);
  if (claimed_) env_ = env;
}

PumpingThread::~PumpingThread() {
  // Only the claimer clears the name, so a nested pump leaves the outer claim standing.
  if (claimed_) pumping_.store(0, std::memory_order_release);
}

#if defined(_WIN32)
std::uintptr_t PumpingThread::callingThread() {
  return GetCurrentThreadId();
}
#endif

}  // namespace nimbrel
