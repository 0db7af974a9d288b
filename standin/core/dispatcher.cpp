#include "dispatcher.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <utility>

#include "events.h"
#include "lock.h"
#include "recorder.h"
#include "script.h"

namespace standin {
namespace {

struct CallResultRegistration {
  CCallbackBase* slot;
  SteamAPICall_t call;
};

struct PendingEvent {
  int number;
  bool isCallResult;
  SteamAPICall_t call;
  bool ioFailure;
  std::vector<std::uint8_t> data;
  // Run through the form the library does not use for this kind of slot.
  bool otherRun;
  // The handle Run passes on; that of `call` unless a test says otherwise.
  SteamAPICall_t carried;
};

// Call results taken out for delivery, the latest `kWidth` of them. A slot armed anew on another
// thread may unregister one of them late, not knowing it is on its way: the library finds nothing
// then and does nothing, and neither does this. Such an unregistering comes from a thread between
// two library calls (taking the handle out of its slot, then unregistering it), so a window of
// deliveries far wider than any pump makes meanwhile covers it, and a session of any length keeps
// no more than the window.
class DeliveredWindow {
 public:
  void add(CCallbackBase* slot, SteamAPICall_t call) {
    Delivery& entry = entries_[next_];
    if (entry.slot == nullptr) ++kept_;
    entry = Delivery{slot, call};
    next_ = (next_ + 1) % kWidth;
  }

  // Whether `call` was delivered to `slot` within the window; it is then forgotten, since one
  // delivery is taken out once.
  bool take(CCallbackBase* slot, SteamAPICall_t call) {
    for (Delivery& entry : entries_) {
      if (entry.slot == slot && entry.call == call) {
        entry = Delivery{};
        --kept_;
        return true;
      }
    }
    return false;
  }

  void clear() {
    entries_.fill(Delivery{});
    next_ = 0;
    kept_ = 0;
  }

  int kept() const { return static_cast<int>(kept_); }

 private:
  static constexpr std::size_t kWidth = 1024;
  struct Delivery {
    CCallbackBase* slot = nullptr;
    SteamAPICall_t call = 0;
  };
  std::array<Delivery, kWidth> entries_{};
  std::size_t next_ = 0;
  std::size_t kept_ = 0;
};

// Calls register, post and complete from any thread while another pumps. The
// lock guards the lists only: it is never held while a slot runs, since a
// listener calls natives that come back here (to arm a slot, say). Under it
// the dispatcher calls nothing but the recorder, which takes no other lock.
struct State {
  Lock lock;
  std::vector<CCallbackBase*> callbacks;  // in registration order
  std::vector<CallResultRegistration> callResults;
  DeliveredWindow delivered;
  std::deque<PendingEvent> pending;
  SteamAPICall_t nextCall = 0x1000;
  SteamAPICall_t last = 0;
};

State& state() {
  static State s;
  return s;
}

bool sizeMatches(CCallbackBase* slot, int number, std::size_t size) {
  int reported = slot->GetCallbackSizeBytes();
  if (reported == static_cast<int>(size)) return true;
  fault("slot for " + std::to_string(number) + " reports " + std::to_string(reported) + " bytes, the structure has " +
        std::to_string(size));
  return false;
}

bool stillRegistered(CCallbackBase* slot) {
  Held held(state().lock);
  auto& live = state().callbacks;
  return std::find(live.begin(), live.end(), slot) != live.end();
}

void deliverCallback(PendingEvent& event) {
  // A slot may register or unregister slots while it runs; deliver to those
  // registered when the event is dispatched and still registered when reached.
  std::vector<CCallbackBase*> targets;
  {
    Held held(state().lock);
    for (CCallbackBase* slot : state().callbacks) {
      if (slot->m_iCallback == event.number) targets.push_back(slot);
    }
  }
  for (CCallbackBase* slot : targets) {
    if (!stillRegistered(slot)) continue;
    if (!sizeMatches(slot, event.number, event.data.size())) continue;
    if (event.otherRun) {
      slot->Run(event.data.data(), event.ioFailure, event.carried);
    } else {
      slot->Run(event.data.data());
    }
  }
}

// The slot waiting for the event's call, or null when nobody waits for it any
// more. One delivery per call: the registration goes as it is delivered,
// unless the completion carries another call's handle.
CCallbackBase* takeWaiting(const PendingEvent& event) {
  Held held(state().lock);
  auto& live = state().callResults;
  auto found = std::find_if(live.begin(), live.end(),
                            [&](const CallResultRegistration& r) { return r.call == event.call; });
  if (found == live.end()) return nullptr;
  CCallbackBase* slot = found->slot;
  if (event.carried == event.call) {
    live.erase(found);
    state().delivered.add(slot, event.call);
  }
  return slot;
}

void deliverCallResult(PendingEvent& event) {
  CCallbackBase* slot = takeWaiting(event);
  if (slot == nullptr) return;
  if (slot->m_iCallback != event.number) {
    fault("call " + std::to_string(event.call) + " completed as " + std::to_string(event.number) +
          " but its slot expects " + std::to_string(slot->m_iCallback));
    return;
  }
  if (!sizeMatches(slot, event.number, event.data.size())) return;
  if (event.otherRun) {
    slot->Run(event.data.data());
  } else {
    slot->Run(event.data.data(), event.ioFailure, event.carried);
  }
}

void queue(PendingEvent event) {
  Held held(state().lock);
  state().pending.push_back(std::move(event));
}

}  // namespace

SteamAPICall_t newCall(const char* method) {
  bool given = scripted(method);
  SteamAPICall_t scriptedCall = given ? static_cast<SteamAPICall_t>(scriptedInt(method)) : 0;
  Held held(state().lock);
  SteamAPICall_t call = given ? scriptedCall : state().nextCall++;
  state().last = call;
  return call;
}

SteamAPICall_t lastCall() {
  Held held(state().lock);
  return state().last;
}

void postCallback(int number, std::vector<std::uint8_t> data) {
  queue(PendingEvent{number, false, 0, false, std::move(data), false, 0});
}

void completeCall(int number, SteamAPICall_t call, bool ioFailure, std::vector<std::uint8_t> data) {
  queue(PendingEvent{number, true, call, ioFailure, std::move(data), false, call});
}

void postCallbackThroughLongRun(int number, bool ioFailure, SteamAPICall_t handle, std::vector<std::uint8_t> data) {
  queue(PendingEvent{number, false, 0, ioFailure, std::move(data), true, handle});
}

void completeCallThroughShortRun(int number, SteamAPICall_t call, std::vector<std::uint8_t> data) {
  queue(PendingEvent{number, true, call, false, std::move(data), true, call});
}

void completeCallCarrying(int number, SteamAPICall_t call, SteamAPICall_t carried, std::vector<std::uint8_t> data) {
  queue(PendingEvent{number, true, call, false, std::move(data), false, carried});
}

int liveRegistrations() {
  Held held(state().lock);
  return static_cast<int>(state().callbacks.size() + state().callResults.size());
}

void clearPending() {
  Held held(state().lock);
  state().pending.clear();
}

void forgetDeliveries() {
  Held held(state().lock);
  state().delivered.clear();
}

int deliveriesKept() {
  Held held(state().lock);
  return state().delivered.kept();
}

void registerCallback(CCallbackBase* slot, int number) {
  record("RegisterCallback", number);
  Held held(state().lock);
  slot->m_iCallback = number;
  slot->m_nCallbackFlags |= CCallbackBase::k_ECallbackFlagsRegistered;
  state().callbacks.push_back(slot);
}

void unregisterCallback(CCallbackBase* slot) {
  record("UnregisterCallback", static_cast<int>(slot->m_iCallback));
  Held held(state().lock);
  auto& live = state().callbacks;
  live.erase(std::remove(live.begin(), live.end(), slot), live.end());
  slot->m_nCallbackFlags &= static_cast<uint8>(~CCallbackBase::k_ECallbackFlagsRegistered);
}

void registerCallResult(CCallbackBase* slot, SteamAPICall_t call) {
  record("RegisterCallResult", static_cast<int>(slot->m_iCallback), call);
  if (call == 0) fault("call result registered for handle 0");
  Held held(state().lock);
  state().callResults.push_back(CallResultRegistration{slot, call});
}

void unregisterCallResult(CCallbackBase* slot, SteamAPICall_t call) {
  record("UnregisterCallResult", static_cast<int>(slot->m_iCallback), call);
  Held held(state().lock);
  auto& live = state().callResults;
  auto found = std::find_if(live.begin(), live.end(),
                            [&](const CallResultRegistration& r) { return r.slot == slot && r.call == call; });
  if (found == live.end()) {
    if (!state().delivered.take(slot, call)) {
      fault("unregistered a call result that was not registered: " + std::to_string(call));
    }
    return;
  }
  live.erase(found);
}

void runCallbacks() {
  // Events queued while these are delivered (by the listeners, or by other
  // threads) wait for the next pump.
  std::deque<PendingEvent> batch;
  {
    Held held(state().lock);
    batch = std::exchange(state().pending, {});
  }
  for (PendingEvent& event : batch) {
    if (event.isCallResult) {
      deliverCallResult(event);
    } else {
      deliverCallback(event);
    }
  }
}

}  // namespace standin
