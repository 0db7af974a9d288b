// The two kinds of slot through which Steamworks reaches an adapter. Each slot
// is one row of its adapter's table: the event structure (which fixes the
// callback number and the size reported), the listener method, and the
// adapter's handler that turns the structure's fields into the method's
// arguments.
#pragma once

#include <atomic>

#include "steamworks/steam_api.h"
#include "adapter_record.h"

namespace nimbrel {

template <class Owner, class Event>
using SlotHandler = void (Owner::*)(JNIEnv*, const Event&, const ListenerMethod&);

// What every call-result slot holds after the base: the call it waits for (0: idle).
//
// Armings, deliveries and the removal may meet on any threads, and the library may hold a lock of
// its own while it runs a slot (so that a slot may register from inside Run). So nothing here
// holds a lock, a turn or a spin across a library call: each step changes the handle in one
// atomic step and then reconciles the library with what it displaced.
//
// - m_hAPICall is the call waited for. An arming exchanges its call in, a delivery takes its call
//   out with a compare-and-swap (so an older call never clears a newer arming), and the removal
//   exchanges 0 in. Whoever takes a call out of m_hAPICall unregisters it, except a delivery of
//   that very call, whose registration the library has dropped already (the one-argument Run,
//   unsure which call it delivers, unregisters it all the same).
// - Only the arming of a call registers it, and only while it is still waited for; having
//   registered it, the arming reads m_hAPICall again and, should its call be gone, unregisters it
//   itself: whoever took it out may have unregistered it before it was registered.
// - Hence, once no arming is under way, the library holds at most one registration of the slot,
//   that of m_hAPICall, and a removal (which finishes only once every arming has released its
//   reference) leaves none. An unregistration that finds nothing does nothing, so a call
//   unregistered twice on two threads is harmless.
// - settled_ is the call of the latest arming that has unregistered what it displaced and found
//   its own call still waited for, before registering it; once no arming is under way and
//   m_hAPICall is not 0, the two are equal. Only the one-argument Run reads it (below).
//
// The library never reads these fields; it hands the call to Run.
class CallResultBase : public CCallbackBase {
 protected:
  std::atomic<SteamAPICall_t> m_hAPICall{0};
  std::atomic<SteamAPICall_t> settled_{0};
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
    owner->enlist(&link_);
  }
  ~CCallback() { withdrawCallback(this); }

  void Run(void* param, bool, SteamAPICall_t) override { deliver(param); }
  void Run(void* param) override { deliver(param); }
  int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(Event)); }

 private:
  // An adapter whose removal has begun hears nothing more.
  void deliver(void* param) {
    if (!owner_->tryAcquire()) return;
    // Pumped from a thread the VM does not know: nobody to call.
    if (JNIEnv* env = owner_->env()) (owner_->*handler_)(env, *static_cast<const Event*>(param), method_);
    owner_->release();
  }

  Owner* owner_;
  SlotHandler<Owner, Event> handler_;
  ListenerMethod method_;
  SlotLink link_{this, false, nullptr};
};

// A call-result slot: idle (pending handle 0) until a native arms it with the
// handle of the asynchronous call whose result it is to deliver.
template <class Owner, class Event>
class CCallResult final : public CallResultBase {
 public:
  CCallResult(Owner* owner, ListenerMethod method, SlotHandler<Owner, Event> handler)
      : owner_(owner), handler_(handler), method_(method) {
    m_iCallback = Event::k_iCallback;
    owner->enlist(&link_);
  }
  ~CCallResult() { withdrawCallResult(this); }

  // Only the latest request of a kind is reported: an earlier one still
  // outstanding is dropped, and a handle of 0 (the call did not start) leaves
  // the slot idle. The call is put in before it is registered, so its result
  // finds it waited for however soon it comes. Of two armings on two threads,
  // the one whose call went in later is registered and heard. The caller holds
  // a reference to the adapter (AdapterRecord::tryAcquire), so no removal runs meanwhile.
  void arm(SteamAPICall_t call) {
    if (const SteamAPICall_t displaced = m_hAPICall.exchange(call)) SteamAPI_UnregisterCallResult(this, displaced);
    if (call == 0) return;
    settle(call);
    if (m_hAPICall.load() != call) return;
    SteamAPI_RegisterCallResult(this, call);
    if (m_hAPICall.load() != call) SteamAPI_UnregisterCallResult(this, call);
  }

  void Run(void* param, bool ioFailure, SteamAPICall_t call) override {
    // Idle before the handler runs, so it may arm the slot anew; a call that is
    // no longer the one waited for (armed over, or withdrawn) is dropped.
    SteamAPICall_t waited = call;
    if (!m_hAPICall.compare_exchange_strong(waited, 0)) return;
    deliver(param, ioFailure);
  }

  // Without the handle the slot cannot tell which of its calls completed. It takes the result for
  // the call waited for only once that call's arming has settled it (before registering it); a
  // result before then is of a call that arming displaced, and is dropped. The call is taken out
  // with a compare-and-swap, so a newer arming keeps its call, and then unregistered. That finds
  // nothing, since the library drops a registration as it completes it, unless an older call's
  // completion was under way (taken out, not yet run) across the newer one's settling: the older
  // result then stands for the newer call, whose registration goes with it, so that none outlives
  // the wait.
  void Run(void* param) override {
    SteamAPICall_t waited = m_hAPICall.load();
    if (waited == 0 || settled_.load() != waited || !m_hAPICall.compare_exchange_strong(waited, 0)) return;
    SteamAPI_UnregisterCallResult(this, waited);
    deliver(param, false);
  }
  int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(Event)); }

 private:
  void deliver(void* param, bool ioFailure) {
    if (!owner_->tryAcquire()) return;
    if (JNIEnv* env = owner_->env()) {
      if (ioFailure) {
        owner_->ioError(env, method_);
      } else {
        (owner_->*handler_)(env, *static_cast<const Event*>(param), method_);
      }
    }
    owner_->release();
  }

  // Publishes `call` as settled while it is still waited for. A compare-and-swap against the
  // value read before the check, so that a slower arming of an older call cannot overwrite the
  // settling of a newer one that came in between.
  void settle(SteamAPICall_t call) {
    SteamAPICall_t seen = settled_.load();
    while (m_hAPICall.load() == call && !settled_.compare_exchange_weak(seen, call)) {
    }
  }

  Owner* owner_;
  SlotHandler<Owner, Event> handler_;
  ListenerMethod method_;
  SlotLink link_{this, true, nullptr};
};

}  // namespace nimbrel
