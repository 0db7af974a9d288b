#include "fake_steam.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <set>
#include <utility>

#include "adapter/adapter_registry.h"
#include "adapter/pumping_thread.h"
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

std::mutex lock;
std::vector<CCallbackBase*> callbacks;
std::vector<Registration> results;
// Call results taken out for delivery; a late unregistration of one finds nothing.
std::set<std::pair<CCallbackBase*, SteamAPICall_t>> delivered;
std::deque<Event> queued;
long stale = 0;

bool stillRegistered(CCallbackBase* slot) {
  std::lock_guard<std::mutex> held(lock);
  return std::find(callbacks.begin(), callbacks.end(), slot) != callbacks.end();
}

bool sized(CCallbackBase* slot) {
  if (slot->GetCallbackSizeBytes() == static_cast<int>(sizeof(Payload))) return true;
  violation("a slot reports another size than its event's");
  return false;
}

void deliverCallback(Event& event) {
  std::vector<CCallbackBase*> targets;
  {
    std::lock_guard<std::mutex> held(lock);
    for (CCallbackBase* slot : callbacks) {
      if (slot->m_iCallback == event.number) targets.push_back(slot);
    }
  }
  for (CCallbackBase* slot : targets) {
    if (stillRegistered(slot) && sized(slot)) slot->Run(&event.payload);
  }
}

void deliverCallResult(Event& event) {
  CCallbackBase* slot = nullptr;
  {
    std::lock_guard<std::mutex> held(lock);
    auto found = std::find_if(results.begin(), results.end(),
                              [&](const Registration& r) { return r.call == event.call; });
    if (found == results.end()) return;
    slot = found->slot;
    results.erase(found);
    delivered.insert({slot, event.call});
  }
  if (slot->m_iCallback != event.number) {
    violation("a call completed for a slot of another event");
    return;
  }
  if (sized(slot)) slot->Run(&event.payload, event.ioFailure, event.call);
}

void queue(Event event) {
  std::lock_guard<std::mutex> held(lock);
  queued.push_back(event);
}

}  // namespace

void post(int number, std::int64_t value) { queue(Event{number, false, 0, false, Payload{value}}); }

void complete(int number, SteamAPICall_t call, std::int64_t value, bool ioFailure) {
  queue(Event{number, true, call, ioFailure, Payload{value}});
}

void pump() {
  // What the pump native does around the library's pump.
  nimbrel::adapters::PumpUnderWay pumping;
  nimbrel::PumpingThread thread(env());
  SteamAPI_RunCallbacks();
}

bool idle() {
  std::lock_guard<std::mutex> held(lock);
  return queued.empty();
}

void drain() {
  while (!idle()) pump();
}

int registrations() {
  std::lock_guard<std::mutex> held(lock);
  return static_cast<int>(callbacks.size() + results.size());
}

long staleUnregistrations() {
  std::lock_guard<std::mutex> held(lock);
  return stale;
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
  std::lock_guard<std::mutex> held(lock);
  slot->m_iCallback = number;
  slot->m_nCallbackFlags |= CCallbackBase::k_ECallbackFlagsRegistered;
  callbacks.push_back(slot);
}

S_API void S_CALLTYPE SteamAPI_UnregisterCallback(CCallbackBase* slot) {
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
  std::lock_guard<std::mutex> held(lock);
  for (const Registration& r : results) {
    if (r.call == call) violation("registered a call result twice");
  }
  results.push_back(Registration{slot, call});
}

S_API void S_CALLTYPE SteamAPI_UnregisterCallResult(CCallbackBase* slot, SteamAPICall_t call) {
  std::lock_guard<std::mutex> held(lock);
  auto found = std::find_if(results.begin(), results.end(),
                            [&](const Registration& r) { return r.slot == slot && r.call == call; });
  if (found != results.end()) {
    results.erase(found);
  } else if (delivered.erase({slot, call}) == 1) {
    ++stale;
  } else {
    violation("unregistered a call result that was not registered: " + std::to_string(call));
  }
}
