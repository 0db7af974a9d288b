// The adapters this library made and has not yet removed. A handle from Java
// is only ever a number: one removed already, one of another binding class, or
// one never made must not be deleted or armed, so every use of a handle asks
// here first. Natives run on any thread, so the set is kept under a lock of
// its own, held only while the set itself is read or changed (never across a
// Steamworks call, which may take locks of its own and call back into us). The
// registry also keeps the removed adapters until no pump may still run their
// slots, and counts the pumps under way for that.
#pragma once

namespace nimbrel {
class AdapterRecord;
}

namespace nimbrel::adapters {

// Marks the adapters of one class: a handle of another class is not one of them.
// The tag is writable on purpose: a linker that folds identical constants
// (lld-link's and Microsoft's /OPT:ICF do) would give all classes one address.
template <class Adapter>
struct Kind {
  static inline char tag = 0;
};

template <class Adapter>
constexpr const void* kindOf() {
  return &Kind<Adapter>::tag;
}

// Every function here may be called from any thread; each takes the registry's lock for a few
// steps and never holds it across a call into the VM or the client library.

// Adds a live adapter; false when no memory could be had for it.
bool add(const void* adapter, const void* kind);

// Takes the adapter out of the set; true only when it was there, of `kind`. Of two threads
// removing one adapter, only one is told true: it, and nobody else, begins the removal.
bool remove(const void* adapter, const void* kind);

// When the adapter is in the set, of `kind`, and open: acquires a reference to it
// (AdapterRecord::tryAcquire) and returns it; the caller releases it once done. Else null.
AdapterRecord* tryAcquire(const void* adapter, const void* kind);

// Takes a removed adapter, whose slots have left the library and whose last reference is gone,
// and frees it (as its removal said) once no pump is under way: a pump that began before its
// slots left may still run one of them. Needs no memory, so it cannot fail.
void retire(AdapterRecord* adapter);

// A pump begins and ends (PumpUnderWay, on the pumping thread). The end frees the retired adapters
// when no other pump is under way.
void pumpStarted();
void pumpFinished();

}  // namespace nimbrel::adapters
