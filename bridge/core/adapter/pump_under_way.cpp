/*
 * Counts the pump with the registry for its whole run and, unless a thread is named already, names
 * this thread and its env.
 */
#include "pump_under_way.h"

#if defined(_WIN32)
#include <windows.h>
#endif

#include "adapter_registry.h"

namespace nimbrel {

PumpUnderWay::PumpUnderWay(JNIEnv* env) {
  adapters::pumpStarted();
  std::uintptr_t nobody = 0;
  // Fails when any thread, this one included, holds the name already, so a nested pump leaves the
  // outer name alone.
  named_ = pumping_.compare_exchange_strong(nobody, callingThread(), std::memory_order_acquire);
  if (named_) env_ = env;
}

PumpUnderWay::~PumpUnderWay() {
  if (named_) pumping_.store(0, std::memory_order_release);
  adapters::pumpFinished();
}

#if defined(_WIN32)
std::uintptr_t PumpUnderWay::callingThread() {
  return GetCurrentThreadId();
}
#endif

}  // namespace nimbrel
