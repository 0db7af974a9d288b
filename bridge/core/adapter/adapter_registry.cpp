#include "adapter_registry.h"

#include "adapter_record.h"

#include <cstddef>
#include <cstdint>
#include <new>

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace nimbrel::adapters {
namespace {

// Both locks are set up by constant initialisation: the Windows library runs
// no start-up code of a C++ runtime.
#if defined(_WIN32)
SRWLOCK lock = SRWLOCK_INIT;
struct Held {
  Held() { AcquireSRWLockExclusive(&lock); }
  ~Held() { ReleaseSRWLockExclusive(&lock); }
};
#else
pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
struct Held {
  Held() { pthread_mutex_lock(&lock); }
  ~Held() { pthread_mutex_unlock(&lock); }
};
#endif

struct Entry {
  std::uintptr_t address;
  const void* kind;
};

// Sorted by address, so that the lookup of every arming is a binary search;
// a game has a handful of adapters, so adding and removing move little.
Entry* entries = nullptr;
std::size_t count = 0;
std::size_t capacity = 0;

std::uintptr_t addressOf(const void* adapter) {
  return reinterpret_cast<std::uintptr_t>(adapter);
}

// The position of the first entry not below `address`.
std::size_t lowerBound(std::uintptr_t address) {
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

bool holds(std::size_t at, std::uintptr_t address, const void* kind) {
  return at < count && entries[at].address == address && entries[at].kind == kind;
}

bool makeRoom() {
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

bool add(const void* adapter, const void* kind) {
  const std::uintptr_t address = addressOf(adapter);
  Held held;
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
  Held held;
  const std::size_t at = lowerBound(address);
  if (!holds(at, address, kind)) return false;
  for (std::size_t i = at + 1; i < count; ++i) entries[i - 1] = entries[i];
  --count;
  return true;
}

AdapterRecord* enter(const void* adapter, const void* kind) {
  const std::uintptr_t address = addressOf(adapter);
  Held held;
  if (!holds(lowerBound(address), address, kind)) return nullptr;
  // Under the lock: a live adapter is not freed meanwhile.
  auto* record = static_cast<AdapterRecord*>(const_cast<void*>(adapter));
  return record->enterListed() ? record : nullptr;
}

// Removed adapters that wait for the pumps under way to end, linked through the records, each
// freed as its removal said. Guarded by the lock, as is the count of pumps under way.
class Graveyard {
 public:
  static void add(AdapterRecord* adapter) {
    adapter->nextBuried_ = buried;
    buried = adapter;
  }
  // The buried adapters that may be freed now, taken out of the list.
  static AdapterRecord* takeFreeable() {
    if (pumps != 0) return nullptr;
    AdapterRecord* freed = buried;
    buried = nullptr;
    return freed;
  }
  // Outside the lock: an adapter's destructor talks to the VM and to Steamworks. The link is
  // read before the record that holds it is freed.
  static void release(AdapterRecord* freed) {
    while (freed != nullptr) {
      AdapterRecord* next = freed->nextBuried_;
      freed->destroy_(freed);
      freed = next;
    }
  }

  static inline AdapterRecord* buried = nullptr;
  static inline int pumps = 0;
};

void bury(AdapterRecord* adapter) {
  AdapterRecord* freed;
  {
    Held held;
    Graveyard::add(adapter);
    freed = Graveyard::takeFreeable();
  }
  Graveyard::release(freed);
}

PumpUnderWay::PumpUnderWay() {
  Held held;
  ++Graveyard::pumps;
}

PumpUnderWay::~PumpUnderWay() {
  AdapterRecord* freed;
  {
    Held held;
    --Graveyard::pumps;
    freed = Graveyard::takeFreeable();
  }
  Graveyard::release(freed);
}

}  // namespace nimbrel::adapters
