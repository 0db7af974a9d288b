#include "fake_steam.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "adapter/pump_under_way.h"
#include "fake_jni.h"

namespace stress {
namespace {

struct Event {
  int number;
  bool callResult;
  SteamAPICall_t call;
  bool ioFailure;
  Payload payload;
};

struct Registration {
  CCallbackBase* slot;
  SteamAPICall_t call;
};

Dispatch dispatch;

// The library's own lock in the lockedAcrossRun mode; else never taken.
std::recursive_mutex libraryLock;
struct LibraryHeld {
  LibraryHeld() : held(dispatch.lockedAcrossRun) {
    if (held) libraryLock.lock();
  }
  ~LibraryHeld() {
    if (held) libraryLock.unlock();
  }
  LibraryHeld(const LibraryHeld&) = delete;
  LibraryHeld& operator=(const LibraryHeld&) = delete;
  const bool held;
};

// The lists' lock, never held while a slot runs.
std::mutex lock;
std::vector<CCallbackBase*> callbacks;
std::vector<Registration> results;
std::deque<Event> queued;
// Call-result registrations and unregistrations each slot made so far, to see one come while a
// result of the slot is under way.
std::map<CCallbackBase*, long> touched;
std::function<void()> meanwhile;
std::function<void()> beforeUnregistration;
std::function<void()> afterRegistration;
long empty = 0;
long crossed = 0;

bool stillRegistered(CCallbackBase* slot) {
  std::lock_guard<std::mutex> held(lock);
  return std::find(callbacks.begin(), callbacks.end(), slot) != callbacks.end();
}

bool sized(CCallbackBase* slot) {
  if (slot->GetCallbackSizeBytes() == static_cast<int>(sizeof(Payload))) return true;
  violation("a slot reports another size than its event's");
  return false;
}

// Runs what a test asked for at this point, once.
void runOnce(std::function<void()>& at) {
  std::function<void()> run;
  {
    std::lock_guard<std::mutex> held(lock);
    run = std::exchange(at, nullptr);
  }
  if (run) run();
}

// The window between taking a slot and running it, held open when a test asks.
void picked() { runOnce(meanwhile); }

void deliverCallback(Event& event) {
  std::vector<CCallbackBase*> targets;
  {
    std::lock_guard<std::mutex> held(lock);
    for (CCallbackBase* slot : callbacks) {
      if (slot->m_iCallback == event.number) targets.push_back(slot);
    }
  }
  for (CCallbackBase* slot : targets) {
    LibraryHeld library;
    if (!stillRegistered(slot) || !sized(slot)) continue;
    picked();
    slot->Run(&event.payload);
  }
}

void deliverCallResult(Event& event) {
  LibraryHeld library;
  CCallbackBase* slot = nullptr;
  long before = 0;
  {
    std::lock_guard<std::mutex> held(lock);
    auto found = std::find_if(results.begin(), results.end(),
                              [&](const Registration& r) { return r.call == event.call; });
    if (found == results.end()) return;
    slot = found->slot;
    results.erase(found);
    before = touched[slot];
  }
  if (slot->m_iCallback != event.number) {
    violation("a call completed for a slot of another event");
    return;
  }
  if (!sized(slot)) return;
  picked();
  if (!dispatch.shortRun) {
    slot->Run(&event.payload, event.ioFailure, event.call);
    return;
  }
  {
    std::lock_guard<std::mutex> held(lock);
    if (touched[slot] != before) ++crossed;
  }
  slot->Run(&event.payload);
}

void queue(Event event) {
  std::lock_guard<std::mutex> held(lock);
  queued.push_back(event);
}

}  // namespace

void setDispatch(Dispatch chosen) { dispatch = chosen; }
const Dispatch& dispatching() { return dispatch; }

void post(int number, std::int64_t value) { queue(Event{number, false, 0, false, Payload{value}}); }

void complete(int number, SteamAPICall_t call, std::int64_t value, bool ioFailure) {
  queue(Event{number, true, call, ioFailure, Payload{value}});
}

void pump() {
  // What the pump native does around the library's pump.
  nimbrel::PumpUnderWay pumping(env());
  SteamAPI_RunCallbacks();
}

bool idle() {
  std::lock_guard<std::mutex> held(lock);
  return queued.empty();
}

void drain() {
  while (!idle()) pump();
}

void beforeNextRun(std::function<void()> run) {
  if (dispatch.lockedAcrossRun) violation("a window held open under the library's lock");
  std::lock_guard<std::mutex> held(lock);
  meanwhile = std::move(run);
}

void beforeNextUnregistration(std::function<void()> run) {
  std::lock_guard<std::mutex> held(lock);
  beforeUnregistration = std::move(run);
}

void afterNextRegistration(std::function<void()> run) {
  std::lock_guard<std::mutex> held(lock);
  afterRegistration = std::move(run);
}

int registrations() {
  std::lock_guard<std::mutex> held(lock);
  return static_cast<int>(callbacks.size() + results.size());
}

std::vector<SteamAPICall_t> registeredCalls() {
  std::lock_guard<std::mutex> held(lock);
  std::vector<SteamAPICall_t> calls;
  for (const Registration& r : results) calls.push_back(r.call);
  return calls;
}

long emptyUnregistrations() {
  std::lock_guard<std::mutex> held(lock);
  return empty;
}

long crossedShortRuns() {
  std::lock_guard<std::mutex> held(lock);
  return crossed;
}

}  // namespace stress

using namespace stress;

S_API void S_CALLTYPE SteamAPI_RunCallbacks() {
  std::deque<Event> batch;
  {
    std::lock_guard<std::mutex> held(lock);
    batch = std::exchange(queued, {});
  }
  for (Event& event : batch) {
    if (event.callResult) {
      deliverCallResult(event);
    } else {
      deliverCallback(event);
    }
  }
}

S_API void S_CALLTYPE SteamAPI_RegisterCallback(CCallbackBase* slot, int number) {
  LibraryHeld library;
  std::lock_guard<std::mutex> held(lock);
  slot->m_iCallback = number;
  slot->m_nCallbackFlags |= CCallbackBase::k_ECallbackFlagsRegistered;
  callbacks.push_back(slot);
}

S_API void S_CALLTYPE SteamAPI_UnregisterCallback(CCallbackBase* slot) {
  LibraryHeld library;
  std::lock_guard<std::mutex> held(lock);
  auto found = std::find(callbacks.begin(), callbacks.end(), slot);
  if (found == callbacks.end()) {
    violation("unregistered a callback that was not registered");
    return;
  }
  callbacks.erase(found);
  slot->m_nCallbackFlags &= static_cast<uint8>(~CCallbackBase::k_ECallbackFlagsRegistered);
}

S_API void S_CALLTYPE SteamAPI_RegisterCallResult(CCallbackBase* slot, SteamAPICall_t call) {
  if (call == 0) violation("registered a call result for handle 0");
  {
    LibraryHeld library;
    std::lock_guard<std::mutex> held(lock);
    for (const Registration& r : results) {
      if (r.call == call) violation("registered a call result twice");
    }
    results.push_back(Registration{slot, call});
    ++touched[slot];
  }
  runOnce(afterRegistration);
}

S_API void S_CALLTYPE SteamAPI_UnregisterCallResult(CCallbackBase* slot, SteamAPICall_t call) {
  runOnce(beforeUnregistration);
  LibraryHeld library;
  std::lock_guard<std::mutex> held(lock);
  ++touched[slot];
  auto found = std::find_if(results.begin(), results.end(),
                            [&](const Registration& r) { return r.slot == slot && r.call == call; });
  if (found != results.end()) {
    results.erase(found);
  } else {
    ++empty;
  }
}
