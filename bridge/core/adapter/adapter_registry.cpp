#include "adapter_registry.h"

#include "adapter_record.h"
#include "mutex.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace nimbrel::adapters {
namespace {

// Set up by constant initialisation: the Windows library runs no start-up code of a C++ runtime.
Mutex lock;

struct Entry {
  std::uintptr_t address;
  const void* kind;
};

// The live adapters:
// - sorted by address, so that the lookup of every arming is a binary search (a game has a
//   handful of adapters, so adding and removing move little);
// - entries[0, count) are in use, of capacity entries allocated;
// - an adapter listed here holds its own reference (a removal takes it out before it releases
//   that reference), so its memory is live while the lock is held.
Entry* entries GUARDED_BY(lock) = nullptr;
std::size_t count GUARDED_BY(lock) = 0;
std::size_t capacity GUARDED_BY(lock) = 0;

// The removed adapters waiting to be freed, linked through AdapterRecord::nextRetired_ (so that a
// removal needs no memory); and the pumps under way. The list is emptied, and its adapters freed,
// whenever it is touched while pumps is 0.
AdapterRecord* retired GUARDED_BY(lock) = nullptr;
int pumps GUARDED_BY(lock) = 0;

std::uintptr_t addressOf(const void* adapter) {
  return reinterpret_cast<std::uintptr_t>(adapter);
}

// The position of the first entry not below `address`.
std::size_t lowerBound(std::uintptr_t address) REQUIRES(lock) {
  std::size_t low = 0;
  std::size_t high = count;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (entries[middle].address < address) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

bool holds(std::size_t at, std::uintptr_t address, const void* kind) REQUIRES(lock) {
  return at < count && entries[at].address == address && entries[at].kind == kind;
}

bool makeRoom() REQUIRES(lock) {
  if (count < capacity) return true;
  const std::size_t grown = capacity == 0 ? 8 : capacity * 2;
  Entry* larger = new (std::nothrow) Entry[grown];
  if (larger == nullptr) return false;
  for (std::size_t i = 0; i < count; ++i) larger[i] = entries[i];
  delete[] entries;
  entries = larger;
  capacity = grown;
  return true;
}

}  // namespace

// The one reader and writer of a record's retired-list fields.
class RetiredList {
 public:
  static void push(AdapterRecord* adapter) REQUIRES(lock) {
    adapter->nextRetired_ = retired;
    retired = adapter;
  }
  // The retired adapters that may be freed now, taken out of the list: all of them when no pump
  // is under way, else none.
  static AdapterRecord* takeFreeable() REQUIRES(lock) {
    if (pumps != 0) return nullptr;
    AdapterRecord* freeable = retired;
    retired = nullptr;
    return freeable;
  }
  // Without the lock: an adapter's destructor talks to the VM and to the library. The link is
  // read before the record that holds it is freed.
  static void freeAll(AdapterRecord* freeable) EXCLUDES(lock) {
    while (freeable != nullptr) {
      AdapterRecord* next = freeable->nextRetired_;
      freeable->destroy_(freeable);
      freeable = next;
    }
  }
};

bool add(const void* adapter, const void* kind) {
  const std::uintptr_t address = addressOf(adapter);
  ScopedLock held(lock);
  if (!makeRoom()) return false;
  const std::size_t at = lowerBound(address);
  // A live adapter's address is never handed out again, so `at` holds another.
  for (std::size_t i = count; i > at; --i) entries[i] = entries[i - 1];
  entries[at] = Entry{address, kind};
  ++count;
  return true;
}

bool remove(const void* adapter, const void* kind) {
  const std::uintptr_t address = addressOf(adapter);
  ScopedLock held(lock);
  const std::size_t at = lowerBound(address);
  if (!holds(at, address, kind)) return false;
  for (std::size_t i = at + 1; i < count; ++i) entries[i - 1] = entries[i];
  --count;
  return true;
}

AdapterRecord* tryAcquire(const void* adapter, const void* kind) {
  const std::uintptr_t address = addressOf(adapter);
  ScopedLock held(lock);
  if (!holds(lowerBound(address), address, kind)) return nullptr;
  auto* record = static_cast<AdapterRecord*>(const_cast<void*>(adapter));
  return record->tryAcquireListed() ? record : nullptr;
}

void retire(AdapterRecord* adapter) {
  AdapterRecord* freeable;
  {
    ScopedLock held(lock);
    RetiredList::push(adapter);
    freeable = RetiredList::takeFreeable();
  }
  RetiredList::freeAll(freeable);
}

void pumpStarted() {
  ScopedLock held(lock);
  ++pumps;
}

void pumpFinished() {
  AdapterRecord* freeable;
  {
    ScopedLock held(lock);
    --pumps;
    freeable = RetiredList::takeFreeable();
  }
  RetiredList::freeAll(freeable);
}

}  // namespace nimbrel::adapters
