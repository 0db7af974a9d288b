// The adapters this library made and has not yet removed. A handle from Java
// is only ever a number: one removed already, one of another binding class, or
// one never made must not be deleted or armed, so every use of a handle asks
// here first. Natives run on any thread, so the set is kept under a lock of
// its own, held only while the set itself is read or changed (never across a
// Steamworks call, which may take locks of its own and call back into us).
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

// Adds a live adapter; false when no memory could be had for it.
bool add(const void* adapter, const void* kind);

// Takes the adapter out of the set; true only when it was there, of `kind`.
// Of two threads removing one adapter, only one is told true.
bool remove(const void* adapter, const void* kind);

// The adapter, entered (AdapterRecord::enter), when it is in the set, of `kind`; else null. The
// caller leaves it once done with it.
AdapterRecord* enter(const void* adapter, const void* kind);

// Takes a removed adapter, whose slots have left Steamworks, and frees it (as its removal said)
// once no pump is under way: a pump that began before its slots left may still hold one of them.
// Needs no memory, so it cannot fail.
void bury(AdapterRecord* adapter);

// The pump native, for as long as it runs (on any number of threads at once).
class PumpUnderWay {
 public:
  PumpUnderWay();
  ~PumpUnderWay();
  PumpUnderWay(const PumpUnderWay&) = delete;
  PumpUnderWay& operator=(const PumpUnderWay&) = delete;
};

}  // namespace nimbrel::adapters
