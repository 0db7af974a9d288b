// A listener adapter built from the same machinery as the bound ones: two call-result slots and
// two callback slots, each handing its event's value to the listener.
#pragma once

#include <jni.h>

#include <atomic>

#include "adapter/adapter_record.h"
#include "adapter/slots.h"
#include "fake_steam.h"

namespace stress {

struct Found : Payload {
  static constexpr int k_iCallback = 9101;
};
struct Scored : Payload {
  static constexpr int k_iCallback = 9102;
};
struct Changed : Payload {
  static constexpr int k_iCallback = 9201;
};
struct Stopped : Payload {
  static constexpr int k_iCallback = 9202;
};

class StressHandler final : public nimbrel::AdapterRecord {
 public:
  StressHandler(JNIEnv* env, jobject listener) : AdapterRecord(env, listener, "stress/Listener") { ++live; }
  ~StressHandler() { --live; }

  // Adapters made and not yet freed: a removed one waits only for the pumps under way.
  static inline std::atomic<int> live{0};

  nimbrel::CCallResult<StressHandler, Found> found{this, {"onFound", "(J)V"}, &StressHandler::tell<Found>};
  nimbrel::CCallResult<StressHandler, Scored> scored{this, {"onScored", "(J)V"}, &StressHandler::tell<Scored>};
  nimbrel::CCallback<StressHandler, Changed> changed{this, {"onChanged", "(J)V"}, &StressHandler::tell<Changed>};
  nimbrel::CCallback<StressHandler, Stopped> stopped{this, {"onStopped", "(J)V"}, &StressHandler::tell<Stopped>};

 private:
  template <class Event>
  void tell(JNIEnv* env, const Event& event, const nimbrel::ListenerMethod& method) {
    call(env, method, static_cast<jlong>(event.value));
  }
};

}  // namespace stress
