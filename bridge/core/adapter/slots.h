// The two kinds of slot through which Steamworks reaches an adapter. Each slot
// is one row of its adapter's table: the event structure (which fixes the
// callback number and the size reported), the listener method, and the
// adapter's handler that turns the structure's fields into the method's
// arguments.
#pragma once

#include <atomic>

#include "../steamworks/steam_api.h"
#include "adapter_record.h"

namespace nimbrel {

template <class Owner, class Event>
using SlotHandler = void (Owner::*)(JNIEnv*, const Event&, const ListenerMethod&);

// What every call-result slot holds after the base: the handle it waits for (0: idle).
//
// The handle changes hands in one atomic step each time: an arming puts the new call in and takes
// the earlier one out (exchange), a delivery takes its own call out only if it is still the one
// waited for (compare-and-swap), and the removal takes whatever is there (exchange). So whoever
// takes a call out is the only one to act on it: a delivery of an old call never clears a newer
// arming, and every call that was put in is delivered once or unregistered. The library never
// reads this field; it hands the call to Run.
class CallResultBase : public CCallbackBase {
 protected:
  std::atomic<SteamAPICall_t> m_hAPICall{0};
  static_assert(std::atomic<SteamAPICall_t>::is_always_lock_free, "a slot's handle changes hands without a lock");
  friend void withdrawCallResult(CallResultBase* slot);
};

// A slot leaves Steamworks: as the removal of its adapter finishes, or as it is destroyed.
// Unregistering a call whose result the library has already taken out for delivery finds nothing
// there and does nothing; the delivery then finds the slot idle.
inline void withdrawCallback(CCallbackBase* slot) {
  if (slot->m_nCallbackFlags & CCallbackBase::k_ECallbackFlagsRegistered) SteamAPI_UnregisterCallback(slot);
}
inline void withdrawCallResult(CallResultBase* slot) {
  if (const SteamAPICall_t waited = slot->m_hAPICall.exchange(0)) SteamAPI_UnregisterCallResult(slot, waited);
}

// A callback slot: registered for its number while the adapter lives.
template <class Owner, class Event>
class CCallback final : public CCallbackBase {
 public:
  CCallback(Owner* owner, ListenerMethod method, SlotHandler<Owner, Event> handler)
      : owner_(owner), handler_(handler), method_(method) {
    SteamAPI_RegisterCallback(this, Event::k_iCallback);
    owner->enlist(this, false);
  }
  ~CCallback() { withdrawCallback(this); }

  void Run(void* param, bool, SteamAPICall_t) override { deliver(param); }
  void Run(void* param) override { deliver(param); }
  int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(Event)); }

 private:
  // An adapter whose removal has begun hears nothing more.
  void deliver(void* param) {
    if (!owner_->enter()) return;
    // Pumped from a thread the VM does not know: nobody to call.
    if (JNIEnv* env = owner_->env()) (owner_->*handler_)(env, *static_cast<const Event*>(param), method_);
    owner_->leave();
  }

  Owner* owner_;
  SlotHandler<Owner, Event> handler_;
  ListenerMethod method_;
};

// A call-result slot: idle (pending handle 0) until a native arms it with the
// handle of the asynchronous call whose result it is to deliver.
template <class Owner, class Event>
class CCallResult final : public CallResultBase {
 public:
  CCallResult(Owner* owner, ListenerMethod method, SlotHandler<Owner, Event> handler)
      : owner_(owner), handler_(handler), method_(method) {
    m_iCallback = Event::k_iCallback;
    owner->enlist(this, true);
  }
  ~CCallResult() { withdrawCallResult(this); }

  // Only the latest request of a kind is reported: an earlier one still
  // outstanding is dropped, and a handle of 0 (the call did not start) leaves
  // the slot idle. The call is put in before it is registered, so its result
  // finds it waited for however soon it comes.
  void arm(SteamAPICall_t call) {
    ArmingTurn turn(arming_);
    if (const SteamAPICall_t earlier = m_hAPICall.exchange(call)) SteamAPI_UnregisterCallResult(this, earlier);
    if (call != 0) SteamAPI_RegisterCallResult(this, call);
  }

  void Run(void* param, bool ioFailure, SteamAPICall_t call) override {
    // Idle before the handler runs, so it may arm the slot anew; a call that is
    // no longer the one waited for (armed over, or withdrawn) is dropped.
    SteamAPICall_t waited = call;
    if (!m_hAPICall.compare_exchange_strong(waited, 0)) return;
    deliver(param, ioFailure);
  }
  void Run(void* param) override {
    m_hAPICall.store(0);
    deliver(param, false);
  }
  int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(Event)); }

 private:
  void deliver(void* param, bool ioFailure) {
    if (!owner_->enter()) return;
    if (JNIEnv* env = owner_->env()) {
      if (ioFailure) {
        owner_->ioError(env, method_);
      } else {
        (owner_->*handler_)(env, *static_cast<const Event*>(param), method_);
      }
    }
    owner_->leave();
  }

  // Two armings of one slot on two threads take turns, so that each unregisters only what the one
  // before it has registered. Held for two library calls, and only armings of the same slot ever
  // wait, so a spin serves; deliveries and the removal never take it.
  class ArmingTurn {
   public:
    explicit ArmingTurn(std::atomic_flag& flag) : flag_(flag) {
      while (flag_.test_and_set(std::memory_order_acquire)) {
      }
    }
    ~ArmingTurn() { flag_.clear(std::memory_order_release); }
    ArmingTurn(const ArmingTurn&) = delete;
    ArmingTurn& operator=(const ArmingTurn&) = delete;

   private:
    std::atomic_flag& flag_;
  };

  Owner* owner_;
  SlotHandler<Owner, Event> handler_;
  ListenerMethod method_;
  std::atomic_flag arming_ = ATOMIC_FLAG_INIT;
};

}  // namespace nimbrel
