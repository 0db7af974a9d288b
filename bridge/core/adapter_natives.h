// The natives every binding class shares to make, remove and arm its listener adapter: the JNI
// side of the adapter machinery (adapter/), which knows nothing of the frame or of Java wrappers.
#pragma once

#include <jni.h>

#include <new>

#include "adapter/adapter_registry.h"
#include "frame.h"
#include "jni/guard.h"
#include "jni/handle.h"
#include "steamworks/steam_types.h"

namespace nimbrel {

// The wrapper's listener adapter with a reference acquired (the caller releases it when done), or
// null when it has none. A handle that names no live adapter of this class (removed already, of
// another class, or never made) counts as none: it is never followed.
template <class Adapter>
Adapter* adapterOf(Guard& guard, jobject wrapper) {
  auto* adapter = fromHandle<Adapter>(adapterHandleOf(guard, wrapper));
  if (adapter == nullptr || adapters::tryAcquire(adapter, adapters::kindOf<Adapter>()) == nullptr) return nullptr;
  return adapter;
}

// How a removed adapter's memory is freed: as its own class, which the record is part of.
template <class Adapter>
void destroyAdapter(AdapterRecord* record) {
  delete static_cast<Adapter*>(record);
}

// Any thread. A null listener is rejected; otherwise the adapter's handle, or 0 with an exception
// pending: OutOfMemoryError when no memory (or no global reference to the listener) could be had,
// or the VM's own error. The adapter is listed, then opened, only once it is whole. An adapter
// that could not be made whole has registered its callbacks already, and a pump on another thread
// may have picked one of them: it begins its removal as a removed one does, is freed once no pump
// is under way, and no delivery reaches its listener meanwhile (it was never opened).
template <class Adapter>
jlong createAdapter(JNIEnv* env, jobject listener) {
  Guard guard(env);
  if (listener == nullptr) {
    guard.throwNullPointer("listener is null");
    return 0;
  }
  auto* adapter = new (std::nothrow) Adapter(env, listener);
  // Asked only should the adapter be incomplete.
  guard.mayHaveThrown();
  if (adapter == nullptr || !adapter->holdsListener() || !adapters::add(adapter, adapters::kindOf<Adapter>())) {
    if (adapter != nullptr) adapter->beginRemoval(destroyAdapter<Adapter>);
    guard.throwOutOfMemory("no memory for a listener adapter");
    return 0;
  }
  adapter->open();
  return toHandle(adapter);
}

// Any thread. Only a live adapter of this class is removed: a game that removes its adapter
// twice, or hands in any other number, changes nothing. The adapter is unlisted at once; its
// slots leave the library once the armings and deliveries under way on other threads have
// released their references (AdapterRecord::release), which may be after this returns.
template <class Adapter>
void removeAdapter(jlong handle) {
  auto* adapter = fromHandle<Adapter>(handle);
  if (adapter != nullptr && adapters::remove(adapter, adapters::kindOf<Adapter>())) {
    adapter->beginRemoval(destroyAdapter<Adapter>);
  }
}

// Any thread; the native's guard has let the call through, so nothing is pending. Arms `slot` of
// the wrapper's adapter with the handle of the call just made. A wrapper without a live adapter
// has nobody to tell: the call stands, as its effect does not depend on being heard, and nothing
// is armed. The arming holds a reference to the adapter, so its removal finishes only after it
// (no lock is held meanwhile). Two armings of one slot on two threads at once end as one after
// the other would: the call that went in later is the one heard.
template <class Adapter, class Slot>
void arm(Guard& guard, jobject wrapper, Slot Adapter::*slot, SteamAPICall_t call) {
  if (Adapter* adapter = adapterOf<Adapter>(guard, wrapper)) {
    (adapter->*slot).arm(call);
    adapter->release();
  }
}

}  // namespace nimbrel
