// The two kinds of slot through which Steamworks reaches an adapter. Each slot
// is one row of its adapter's table: the event structure (which fixes the
// callback number and the size reported), the listener method, and the
// adapter's handler that turns the structure's fields into the method's
// arguments.
#pragma once

#include "../steamworks/steam_api.h"
#include "adapter_record.h"

namespace nimbrel {

template <class Owner, class Event>
using SlotHandler = void (Owner::*)(JNIEnv*, const Event&, const ListenerMethod&);

// What every call-result slot holds after the base: the handle it waits for (0: idle).
class CallResultBase : public CCallbackBase {
 protected:
  SteamAPICall_t m_hAPICall = 0;
  friend void withdrawCallResult(CallResultBase* slot);
};

// A slot leaves Steamworks: as the removal of its adapter finishes, or as it is destroyed.
inline void withdrawCallback(CCallbackBase* slot) {
  if (slot->m_nCallbackFlags & CCallbackBase::k_ECallbackFlagsRegistered) SteamAPI_UnregisterCallback(slot);
}
inline void withdrawCallResult(CallResultBase* slot) {
  if (slot->m_hAPICall != 0) {
    SteamAPI_UnregisterCallResult(slot, slot->m_hAPICall);
    slot->m_hAPICall = 0;
  }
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
  // the slot idle.
  void arm(SteamAPICall_t call) {
    if (m_hAPICall != 0) SteamAPI_UnregisterCallResult(this, m_hAPICall);
    m_hAPICall = call;
    if (call != 0) SteamAPI_RegisterCallResult(this, call);
  }

  void Run(void* param, bool ioFailure, SteamAPICall_t call) override {
    if (call != m_hAPICall) return;
    m_hAPICall = 0;  // idle before the handler runs, so it may arm the slot anew
    deliver(param, ioFailure);
  }
  void Run(void* param) override {
    m_hAPICall = 0;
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

  Owner* owner_;
  SlotHandler<Owner, Event> handler_;
  ListenerMethod method_;
};

}  // namespace nimbrel
