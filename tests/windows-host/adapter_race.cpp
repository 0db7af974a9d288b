/*
 * Runs a race on one wrapper object: one thread repeatedly makes and removes its listener adapter
 * while two threads call arming natives on it, one pumps callbacks and one posts events, and
 * afterwards the leftover state is checked. All five threads share one Race by reference. The done
 * flag stops the pumping and posting threads, and it is set only after the three working threads
 * are joined. Each thread ends by moving what `trace` holds into the findings under findingsLock.
 * The main thread then removes the last adapter, pumps once and checks that no result, callback
 * slot or global reference is left.
 */
#include "adapter_race.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "case_file.h"
#include "objects.h"
#include "standin_control.h"

namespace host {
namespace {

using Create = jlong(JNICALL*)(JNIEnv*, jobject, jobject);
using Remove = void(JNICALL*)(JNIEnv*, jobject, jlong);
using Arm = void(JNICALL*)(JNIEnv*, jobject);
using Pump = void(JNICALL*)(JNIEnv*, jclass);

// What every call in the race answers: the handle both arming natives get.
constexpr std::uint64_t kCallHandle = 5000000000301ull;
// The callback id that the posting thread sends, and whose registered slots are counted once the
// race is over.
constexpr int kStatsStored = 1102;

// Filled in by raceAdapters before any thread starts. Outside the lock, threads only read it,
// apart from done and the fields guarded by findingsLock.
struct Race {
  Create create;
  Remove remove;
  Arm currentPlayers, percentages;
  Pump pump;
  Object* wrapper;
  Object* listener;
  Object* steamApi;
  int rounds;
  // Stays 0 while the working threads run; raceAdapters sets it to 1 with InterlockedExchange once
  // they are all joined.
  volatile LONG done = 0;
  CRITICAL_SECTION findingsLock;
  std::vector<std::string> findings;
  // The sum of listenerCalls taken from each trace passed to report.
  std::size_t delivered = 0;
};

jobject asJ(Object* o) { return reinterpret_cast<jobject>(o); }

// As the Java wrapper's setListener: the old adapter is withdrawn from the
// wrapper, then removed; a new one is made and handed to the wrapper.
void replaceAdapter(Race& race, bool attach) {
  JNIEnv* env = environment();
  // A returned 0 means no adapter is attached. The first round and each round after a detaching
  // call find 0 and skip remove.
  std::uint64_t old = exchangeAdapter(race.wrapper, 0);
  if (old != 0) race.remove(env, asJ(race.wrapper), static_cast<jlong>(old));
  // With attach false the wrapper keeps 0 until the next attaching call, so the arming threads
  // also run against a wrapper without an adapter.
  if (attach) exchangeAdapter(race.wrapper, static_cast<std::uint64_t>(race.create(env, asJ(race.wrapper), asJ(race.listener))));
}

// What one thread leaves in its own trace, into the race's findings.
void report(Race& race, const char* thread) {
  EnterCriticalSection(&race.findingsLock);
  for (const auto& e : trace.errors) race.findings.push_back(std::string(thread) + ": JNI misuse: " + e);
  if (trace.pending != nullptr) race.findings.push_back(std::string(thread) + ": left " + trace.pending->className + " pending");
  race.delivered += trace.listenerCalls.size();
  LeaveCriticalSection(&race.findingsLock);
  // Cleared once copied, so a later report on the same thread counts no entry twice.
  trace = Trace{};
}

DWORD WINAPI removing(void* argument) {
  Race& race = *static_cast<Race*>(argument);
  // Each round attaches and then detaches, so for example 3 rounds make 3 adapters and remove 3.
  for (int round = 0; round < race.rounds; ++round) {
    replaceAdapter(race, true);
    replaceAdapter(race, false);
  }
  report(race, "removing");
  return 0;
}

DWORD WINAPI armingPlayers(void* argument) {
  Race& race = *static_cast<Race*>(argument);
  for (int round = 0; round < race.rounds; ++round) race.currentPlayers(environment(), asJ(race.wrapper));
  report(race, "arming GetNumberOfCurrentPlayers");
  return 0;
}

DWORD WINAPI armingPercentages(void* argument) {
  Race& race = *static_cast<Race*>(argument);
  for (int round = 0; round < race.rounds; ++round) race.percentages(environment(), asJ(race.wrapper));
  report(race, "arming RequestGlobalAchievementPercentages");
  return 0;
}

DWORD WINAPI pumping(void* argument) {
  Race& race = *static_cast<Race*>(argument);
  // Compare-exchange of 0 with 0 never changes the flag and returns its current value, so this is
  // an interlocked read.
  while (InterlockedCompareExchange(&race.done, 0, 0) == 0) {
    race.pump(environment(), reinterpret_cast<jclass>(race.steamApi));
  }
  report(race, "pumping");
  return 0;
}

DWORD WINAPI posting(void* argument) {
  Race& race = *static_cast<Race*>(argument);
  const std::vector<std::string> event{"post", "callback", std::to_string(kStatsStored), "16", "0:8=1234567890131",
                                       "8:4=9"};
  while (InterlockedCompareExchange(&race.done, 0, 0) == 0) postEvent(event, 0);
  return 0;
}

HANDLE start(LPTHREAD_START_ROUTINE routine, Race& race) {
  HANDLE thread = CreateThread(nullptr, 0, routine, &race, 0, nullptr);
  // fatal prints the message and exits the process with code 2, so a failed start never returns a
  // null handle.
  if (thread == nullptr) fatal("CreateThread failed (error " + std::to_string(GetLastError()) + ")");
  return thread;
}

// Waits for the threads in order and closes each handle once its thread has ended.
void join(const std::vector<HANDLE>& threads) {
  for (HANDLE t : threads) {
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
  }
}

}  // namespace

bool raceAdapters(const NativeLookup& native, int rounds) {
  const std::string stats = "SteamUserStats";
  Race race;
  race.create = reinterpret_cast<Create>(native(stats, "createNativeCallbackAdapter",
                                                "(Lnet/quorlen/steam/NativeUserStatsListener;)J"));
  race.remove = reinterpret_cast<Remove>(native(stats, "removeNativeCallbackAdapter", "(J)V"));
  race.currentPlayers = reinterpret_cast<Arm>(native(stats, "GetNumberOfCurrentPlayers", "()V"));
  race.percentages = reinterpret_cast<Arm>(native(stats, "RequestGlobalAchievementPercentages", "()V"));
  race.pump = reinterpret_cast<Pump>(native("SteamAPI", "SteamAPI_RunCallbacks", "()V"));
  race.wrapper = newObject(Object::Wrapper, "net/quorlen/steam/SteamUserStats");
  race.wrapper->pointer = interfaceHandle(stats);
  race.listener = newObject(Object::Listener, "host/RaceListener");
  race.steamApi = classNamed("net/quorlen/steam/SteamAPI");
  race.rounds = rounds;
  InitializeCriticalSection(&race.findingsLock);

  resetStandIn();
  scriptAnswer({std::to_string(kCallHandle)});
  trace = Trace{};
  // The working threads are started first and joined first, so pumping and posting cover their
  // whole run.
  std::vector<HANDLE> working{start(removing, race), start(armingPlayers, race), start(armingPercentages, race)};
  std::vector<HANDLE> beside{start(pumping, race), start(posting, race)};
  join(working);
  InterlockedExchange(&race.done, 1);
  join(beside);
  // The last adapter goes, and a pump lets what waited on the pumps go with it.
  replaceAdapter(race, false);
  // This pump runs after the pumping thread has been joined, on the main thread.
  race.pump(environment(), reinterpret_cast<jclass>(race.steamApi));
  report(race, "main");

  if (resultRegistered(kCallHandle)) race.findings.push_back("a call armed and never unregistered");
  if (int left = callbacksRegistered(kStatsStored)) {
    race.findings.push_back(std::to_string(left) + " callback slots for " + std::to_string(kStatsStored) +
                            " still registered");
  }
  if (race.listener->globalRefs != 0) {
    race.findings.push_back("the listener still has " + std::to_string(race.listener->globalRefs) + " global references");
  }
  DeleteCriticalSection(&race.findingsLock);
  resetStandIn();

  // "ok  " is padded to the width of "FAIL", so the result lines align.
  std::printf("%s adapters removed beside armings and pumps (%d rounds, %zu events delivered)\n",
              race.findings.empty() ? "ok  " : "FAIL", rounds, race.delivered);
  for (const auto& f : race.findings) std::printf("       %s\n", f.c_str());
  return race.findings.empty();
}

}  // namespace host
