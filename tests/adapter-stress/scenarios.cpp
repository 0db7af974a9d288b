// The listener-adapter machinery under threads, run by ThreadSanitizer and AddressSanitizer: the
// records, the registry, the pump under way, the slots and the natives' create/arm/remove steps,
// as the library compiles them, over a fake VM and a fake client library. Each scenario runs a
// fixed number of rounds; every thread of a round starts at once, so that each window between
// two steps of one thread is crossed by the others many times. Each round ends by checking that
// nothing stays registered, no adapter is left unfreed, no global reference is left, and no
// listener heard what it must not. Each scenario runs under each way the fake library may
// dispatch (fake_steam.h) that it applies to; a watchdog stops the process when a round hangs.
//
// Usage: adapter_stress [--dispatch NAME]... [SCENARIO]... (all of each when none is named)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "adapter_natives.h"
#include "failing_memory.h"
#include "fake_jni.h"
#include "fake_steam.h"
#include "stress_adapter.h"

namespace stress {
namespace {

// ---- what a round found wrong

std::vector<std::string> failures;
std::string current;

// ---- a hang fails rather than blocks

// Rounds finished so far, and what runs, for the watchdog.
std::atomic<long> progress{0};
std::atomic<const char*> running{""};
constexpr int kHangSeconds = 30;

// Stops the process when no round has finished for kHangSeconds: a deadlock, or a thread that
// spins on what another thread will never give.
void watch() {
  std::thread([] {
    long seen = -1;
    int still = 0;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      const long now = progress.load();
      still = now == seen ? still + 1 : 0;
      seen = now;
      if (still == kHangSeconds) {
        std::fprintf(stderr, "FAILED: %s: no round finished for %d s, a thread hangs\n", running.load(), kHangSeconds);
        std::fflush(stderr);
        std::abort();
      }
    }
  }).detach();
}

void expect(bool holds, int round, const std::string& what) {
  if (holds || failures.size() >= 20) return;
  failures.push_back(current + ", round " + std::to_string(round) + ": " + what);
}

// ---- threads that start each round together

class Barrier {
 public:
  explicit Barrier(int parties) : parties_(parties) {}
  void wait() {
    std::unique_lock<std::mutex> held(lock_);
    const long generation = generation_;
    if (++waiting_ == parties_) {
      waiting_ = 0;
      ++generation_;
      woken_.notify_all();
      return;
    }
    woken_.wait(held, [&] { return generation_ != generation; });
  }

 private:
  std::mutex lock_;
  std::condition_variable woken_;
  const int parties_;
  int waiting_ = 0;
  long generation_ = 0;
};

using Step = std::function<void(int round)>;

// Per round: `setup` on this thread, then every worker on a thread of its own, all started at
// once, then `check` on this thread once they are all done.
void runRounds(int rounds, const Step& setup, const std::vector<Step>& workers, const Step& check) {
  Barrier start(static_cast<int>(workers.size()) + 1);
  Barrier end(static_cast<int>(workers.size()) + 1);
  std::vector<std::thread> threads;
  for (const Step& worker : workers) {
    threads.emplace_back([&, worker] {
      for (int round = 0; round < rounds; ++round) {
        start.wait();
        worker(round);
        end.wait();
      }
    });
  }
  for (int round = 0; round < rounds; ++round) {
    setup(round);
    start.wait();
    end.wait();
    check(round);
    ++progress;
  }
  for (std::thread& thread : threads) thread.join();
}

void spin(int steps) {
  for (volatile int i = 0; i < steps; i = i + 1) {
  }
}

// A few steps of delay that differ from round to round, so the threads meet at other points.
void stagger(int round) { spin((round * 37) % 200); }

// ---- the natives' steps on the test adapter

std::atomic<SteamAPICall_t> calls{0x10000};
SteamAPICall_t freshCall() { return calls.fetch_add(1); }
bool isCall(jlong value) { return value >= 0x10000; }

jlong create(Listener* listener) { return nimbrel::createAdapter<StressHandler>(env(), listener); }
void remove(jlong handle) { nimbrel::removeAdapter<StressHandler>(handle); }

// As an arming native does once its Steamworks call returned `call`.
template <class Slot>
void arm(Wrapper& wrapper, Slot StressHandler::*slot, SteamAPICall_t call) {
  nimbrel::Guard guard(env());
  nimbrel::arm(guard, &wrapper, slot, call);
}

struct Attached {
  std::unique_ptr<Listener> listener;
  Wrapper wrapper;
  jlong handle = 0;

  void attach(int id) {
    listener = std::make_unique<Listener>(id);
    handle = create(listener.get());
    wrapper.adapter = handle;
  }
};

// What every round ends with, once no thread pumps: the library holds no slot of ours, every
// removed adapter is freed, and the VM holds no global reference.
void nothingLeft(int round) {
  expect(registrations() == 0, round, std::to_string(registrations()) + " registrations outlived their adapters");
  expect(StressHandler::live == 0, round, std::to_string(StressHandler::live) + " adapters not freed once no pump ran");
  expect(liveGlobalRefs() == 0, round, std::to_string(liveGlobalRefs()) + " global references left");
}

bool unique(std::vector<jlong> values) {
  std::sort(values.begin(), values.end());
  return std::adjacent_find(values.begin(), values.end()) == values.end();
}

// ---- the scenarios

// Armings on one thread while another removes the adapter, with no pump under way (a game
// spends most of its time so): whichever lets go of the adapter last finishes the removal, and
// nothing is touched after.
void armingsBesideRemovals(int rounds) {
  Attached adapter;
  runRounds(
      rounds, [&](int round) { adapter.attach(round); },
      {[&](int) {
         for (int i = 0; i < 4; ++i) arm(adapter.wrapper, &StressHandler::found, freshCall());
       },
       [&](int round) {
         stagger(round);
         remove(adapter.handle);
       }},
      [&](int round) {
        expect(adapter.handle != 0, round, "the adapter was not made");
        expect(adapter.listener->calls == 0, round, "a listener heard of an event nobody sent");
        nothingLeft(round);
      });
}

// One thread arms a slot again and again, completing each call, while another pumps and
// delivers the earlier results: a delivery of an old call never clears a newer arming. In even
// rounds the latest call completes too and must be heard; in odd rounds it is still outstanding
// when the adapter is removed, and the removal must withdraw it.
void rearmingWhileThePumpDelivers(int rounds) {
  constexpr int kArmings = 6;
  Attached adapter;
  std::vector<SteamAPICall_t> armed;
  std::atomic<bool> armingDone{false};
  long crossedBefore = 0;
  runRounds(
      rounds,
      [&](int round) {
        adapter.attach(round);
        // A listener that takes its time, so that the next arming falls inside the delivery of
        // the result before it.
        adapter.listener->onCall = [](JNIEnv*, const std::string&, jlong) { spin(150); };
        armed.clear();
        armingDone = false;
        crossedBefore = crossedShortRuns();
      },
      {[&](int round) {
         for (int i = 0; i < kArmings; ++i) {
           const SteamAPICall_t call = freshCall();
           arm(adapter.wrapper, &StressHandler::found, call);
           armed.push_back(call);
           if (i < kArmings - 1 || round % 2 == 0) complete(Found::k_iCallback, call, static_cast<std::int64_t>(call));
         }
         armingDone = true;
       },
       [&](int) {
         while (!armingDone || !idle()) pump();
       }},
      [&](int round) {
        const std::vector<jlong> heard = adapter.listener->heard();
        const jlong latest = static_cast<jlong>(armed.back());
        expect(unique(heard), round, "a call result was delivered twice");
        for (jlong value : heard) {
          expect(std::find(armed.begin(), armed.end(), static_cast<SteamAPICall_t>(value)) != armed.end(), round,
                 "a listener heard a call it never made");
        }
        const bool latestHeard = std::find(heard.begin(), heard.end(), latest) != heard.end();
        // Through Run(param), the result of an earlier call, under way across the latest arming,
        // stands for the latest call: one was heard in its place.
        const bool ambiguous = crossedShortRuns() != crossedBefore && !heard.empty();
        if (round % 2 == 0) expect(latestHeard || ambiguous, round, "the latest call's result was dropped");
        remove(adapter.handle);
        nothingLeft(round);
        // The outstanding call completes after the removal: nobody may hear it, nor be run.
        complete(Found::k_iCallback, armed.back(), latest);
        drain();
        if (round % 2 == 1) {
          const std::vector<jlong> after = adapter.listener->heard();
          expect(std::find(after.begin(), after.end(), latest) == after.end(), round,
                 "a removed adapter's listener heard its call");
        }
      });
}

// Two pumps at once, while one thread replaces the adapter (removing the old one), two arm both
// call-result slots through the wrapper, and one posts callbacks and completes the armed calls.
void twoPumpsWithRemoverArmersPoster(int rounds) {
  constexpr int kWorkers = 4;
  constexpr int kArmers = 2;
  std::mutex listLock;
  std::vector<std::unique_ptr<Listener>> listeners;
  std::vector<std::pair<int, SteamAPICall_t>> toComplete;
  Wrapper wrapper;
  std::atomic<int> done{0};
  std::atomic<int> armersDone{0};
  auto attachNew = [&](int id) {
    auto listener = std::make_unique<Listener>(id);
    const jlong handle = create(listener.get());
    std::lock_guard<std::mutex> held(listLock);
    listeners.push_back(std::move(listener));
    return handle;
  };
  const Step pumping = [&](int) {
    while (done < kWorkers || !idle()) pump();
  };
  // Both armers arm the same slots: of two armings of one slot at once, one call is heard and
  // neither stays registered.
  const Step arming = [&](int) {
    for (int i = 0; i < 8; ++i) {
      const SteamAPICall_t call = freshCall();
      const int number = i % 2 == 0 ? Found::k_iCallback : Scored::k_iCallback;
      if (number == Found::k_iCallback) {
        arm(wrapper, &StressHandler::found, call);
      } else {
        arm(wrapper, &StressHandler::scored, call);
      }
      std::lock_guard<std::mutex> held(listLock);
      toComplete.emplace_back(number, call);
    }
    ++armersDone;
    ++done;
  };
  runRounds(
      rounds,
      [&](int round) {
        listeners.clear();
        wrapper.adapter = attachNew(round * 10);
        done = 0;
        armersDone = 0;
      },
      {pumping, pumping, arming, arming,
       [&](int round) {
         for (int i = 1; i <= 3; ++i) {
           stagger(round + i);
           remove(wrapper.adapter.exchange(attachNew(round * 10 + i)));
         }
         ++done;
       },
       [&](int) {
         for (int i = 0;; ++i) {
           const bool last = armersDone == kArmers;
           std::vector<std::pair<int, SteamAPICall_t>> batch;
           {
             std::lock_guard<std::mutex> held(listLock);
             batch.swap(toComplete);
           }
           for (const auto& [number, call] : batch) complete(number, call, static_cast<std::int64_t>(call), call % 5 == 0);
           if (i < 8) post(i % 2 == 0 ? Changed::k_iCallback : Stopped::k_iCallback, i);
           if (last && i >= 8) break;
         }
         ++done;
       }},
      [&](int round) {
        remove(wrapper.adapter.exchange(0));
        drain();
        for (const auto& listener : listeners) {
          std::vector<jlong> calls;
          for (jlong value : listener->heard()) {
            if (isCall(value)) calls.push_back(value);
          }
          expect(unique(calls), round, "a call result was delivered twice");
        }
        nothingLeft(round);
      });
}

// A listener that removes its own adapter inside its callback, while a second pump delivers call
// results to the same adapter: the events after the removal are not heard.
void listenerRemovesItsOwnAdapter(int rounds) {
  Attached adapter;
  std::atomic<bool> armingDone{false};
  runRounds(
      rounds,
      [&](int round) {
        adapter.attach(round);
        adapter.listener->onCall = [&adapter](JNIEnv*, const std::string& method, jlong) {
          if (method == "onChanged") remove(adapter.handle);
        };
        post(Changed::k_iCallback, 1);
        post(Changed::k_iCallback, 2);
        armingDone = false;
      },
      {[&](int) {
         for (int i = 0; i < 4; ++i) {
           const SteamAPICall_t call = freshCall();
           arm(adapter.wrapper, &StressHandler::found, call);
           complete(Found::k_iCallback, call, static_cast<std::int64_t>(call));
         }
         armingDone = true;
       },
       [&](int) {
         while (!armingDone || !idle()) pump();
       },
       [&](int) {
         while (!armingDone || !idle()) pump();
       }},
      [&](int round) {
        drain();
        const std::vector<jlong> heard = adapter.listener->heard();
        expect(std::count_if(heard.begin(), heard.end(), [](jlong v) { return !isCall(v); }) == 1, round,
               "a listener heard an event after it removed its adapter");
        nothingLeft(round);
      });
}

// Creation failing at each of its steps (the record's memory, the listener's global reference,
// the registry's room) while a pump delivers callbacks, which reach the half-made adapter's
// registered slots: 0 comes back with OutOfMemoryError pending, the half-made adapter hears
// nothing and leaves as a removed one does.
void creationFailing(int rounds) {
  enum class Failing { memory, globalReference, registry };
  constexpr int kFailures = 4;
  std::vector<std::unique_ptr<Listener>> listeners;
  std::vector<Listener*> halfMade;
  std::atomic<bool> creationDone{false};
  // What each failed creation returned and left pending.
  std::vector<std::pair<jlong, std::string>> outcomes;
  runRounds(
      rounds,
      [&](int) {
        listeners.clear();
        halfMade.clear();
        outcomes.clear();
        creationDone = false;
      },
      {[&](int round) {
         const auto failing = memoryCanFail() ? static_cast<Failing>(round % 3) : Failing::globalReference;
         std::vector<jlong> kept;
         // Each creation fails at the step; the registry asks for memory only when it is full, so
         // adapters are added until one fails there.
         for (int attempt = 0; attempt < 100 && outcomes.size() < kFailures; ++attempt) {
           listeners.push_back(std::make_unique<Listener>(attempt));
           if (failing == Failing::memory) failNextObject();
           if (failing == Failing::globalReference) failNextGlobalRef();
           if (failing == Failing::registry) failNextArray();
           const jlong result = create(listeners.back().get());
           if (result != 0 && failing == Failing::registry) {
             kept.push_back(result);
             continue;
           }
           failNothing();
           halfMade.push_back(listeners.back().get());
           outcomes.emplace_back(result, takePending());
         }
         failNothing();
         for (jlong handle : kept) remove(handle);
         creationDone = true;
       },
       [&](int round) {
         while (!creationDone) {
           post(Changed::k_iCallback, round);
           pump();
         }
       }},
      [&](int round) {
        drain();
        expect(outcomes.size() == kFailures, round, "creation did not fail where it was made to");
        for (const auto& [result, pending] : outcomes) {
          expect(result == 0, round, "creation reported success");
          expect(pending == "java/lang/OutOfMemoryError", round, "creation failed with '" + pending + "' pending");
        }
        for (const Listener* listener : halfMade) {
          expect(listener->calls == 0, round, "the listener of a half-made adapter was called");
        }
        nothingLeft(round);
      });
}

// Listeners that arm a call-result slot inside a delivery, while another thread arms the same
// slot: on each callback, and on the slot's own result (completing that call, up to a budget).
// A library that holds its lock while a slot runs makes the armer wait inside the library for
// the pump: nothing of ours may make the pump wait for the armer meanwhile. Once both are done,
// exactly one call stays registered, the latest of one of the two threads, and completing every
// call then delivers that one alone.
void listenerRearmingBesideAnArmer(int rounds) {
  constexpr int kRearmings = 3;
  constexpr int kPosts = 6;
  constexpr int kMostArmings = 400;
  Attached adapter;
  std::mutex armedLock;
  std::vector<SteamAPICall_t> armed;
  std::vector<SteamAPICall_t> completed;
  SteamAPICall_t lastRearmed = 0;
  SteamAPICall_t lastArmed = 0;
  // Touched by the pumping thread inside the listener, and by this one between rounds.
  int rearmings = 0;
  std::atomic<int> changesHeard{0};
  std::atomic<bool> armingDone{false};
  long crossedBefore = 0;
  const auto note = [&](SteamAPICall_t call, bool completes) {
    std::lock_guard<std::mutex> held(armedLock);
    armed.push_back(call);
    if (completes) completed.push_back(call);
  };
  runRounds(
      rounds,
      [&](int round) {
        adapter.attach(round);
        armed.clear();
        completed.clear();
        lastRearmed = lastArmed = 0;
        rearmings = 0;
        changesHeard = 0;
        armingDone = false;
        crossedBefore = crossedShortRuns();
        adapter.listener->onCall = [&](JNIEnv*, const std::string& method, jlong) {
          if (method == "onChanged") {
            spin(50);
            const SteamAPICall_t call = freshCall();
            arm(adapter.wrapper, &StressHandler::found, call);
            lastRearmed = call;
            note(call, false);
            ++changesHeard;
            return;
          }
          if (method != "onFound" || rearmings == kRearmings) return;
          ++rearmings;
          const SteamAPICall_t call = freshCall();
          arm(adapter.wrapper, &StressHandler::found, call);
          lastRearmed = call;
          // The last call the listener arms stays outstanding.
          const bool completes = rearmings < kRearmings;
          note(call, completes);
          if (completes) complete(Found::k_iCallback, call, static_cast<std::int64_t>(call));
        };
        const SteamAPICall_t first = freshCall();
        arm(adapter.wrapper, &StressHandler::found, first);
        note(first, true);
        complete(Found::k_iCallback, first, static_cast<std::int64_t>(first));
        for (int i = 0; i < kPosts; ++i) post(Changed::k_iCallback, i);
      },
      {[&](int round) {
         // Arms for as long as the listeners do.
         for (int i = 0; i < kMostArmings && changesHeard < kPosts; ++i) {
           spin((round * 7 + i * 13) % 100);
           const SteamAPICall_t call = freshCall();
           arm(adapter.wrapper, &StressHandler::found, call);
           lastArmed = call;
           note(call, false);
         }
         armingDone = true;
       },
       [&](int) {
         while (!armingDone || !idle()) pump();
       }},
      [&](int round) {
        const std::vector<SteamAPICall_t> waiting = registeredCalls();
        const bool crossed = crossedShortRuns() != crossedBefore;
        const std::size_t heardBefore = adapter.listener->heard().size();
        rearmings = kRearmings;
        if (waiting.size() == 1) {
          const SteamAPICall_t latest = waiting[0];
          expect(latest == lastArmed || latest == lastRearmed, round,
                 "the call registered is not the latest of either thread: " + std::to_string(latest));
          for (SteamAPICall_t call : armed) {
            if (std::find(completed.begin(), completed.end(), call) == completed.end()) {
              complete(Found::k_iCallback, call, static_cast<std::int64_t>(call));
            }
          }
          drain();
          const std::vector<jlong> heard = adapter.listener->heard();
          const std::vector<jlong> after(heard.begin() + static_cast<std::ptrdiff_t>(heardBefore), heard.end());
          expect(after == std::vector<jlong>{static_cast<jlong>(latest)}, round,
                 "completing every call did not deliver the registered one alone");
        } else {
          // Through Run(param) a result under way across an arming may stand for its call.
          expect(waiting.empty() && crossed, round,
                 std::to_string(waiting.size()) + " calls registered for one slot once its armings were over");
        }
        std::vector<jlong> calls;
        for (jlong value : adapter.listener->heard()) {
          if (isCall(value)) calls.push_back(value);
        }
        expect(unique(calls), round, "a call result was delivered twice");
        for (jlong value : calls) {
          expect(std::find(armed.begin(), armed.end(), static_cast<SteamAPICall_t>(value)) != armed.end(), round,
                 "a listener heard a call it never made");
        }
        remove(adapter.handle);
        nothingLeft(round);
      });
}

// The call completes, and another thread pumps, as soon as the library has registered it, before
// its arming returns: the result is delivered through either Run.
void completionInsideItsOwnRegistration(int rounds) {
  Attached adapter;
  SteamAPICall_t call = 0;
  runRounds(
      rounds,
      [&](int round) {
        adapter.attach(round);
        call = freshCall();
      },
      {[&](int) {
         afterNextRegistration([&] {
           complete(Found::k_iCallback, call, static_cast<std::int64_t>(call));
           std::thread(drain).join();
         });
         arm(adapter.wrapper, &StressHandler::found, call);
       }},
      [&](int round) {
        expect(adapter.listener->heard() == std::vector<jlong>{static_cast<jlong>(call)}, round,
               "a call completed at once was not delivered");
        expect(registeredCalls().empty(), round, "a delivered call stayed registered");
        remove(adapter.handle);
        nothingLeft(round);
      });
}

// The start of a round in which an older call's result waits while a newer call is armed: the
// adapter attached, two calls of their own, the older one armed and completed but not yet pumped.
struct OlderAndNewer {
  Attached adapter;
  SteamAPICall_t older = 0;
  SteamAPICall_t newer = 0;

  void start(int round) {
    adapter.attach(round);
    older = freshCall();
    newer = freshCall();
    arm(adapter.wrapper, &StressHandler::found, older);
    complete(Found::k_iCallback, older, static_cast<std::int64_t>(older));
  }

  // Nothing heard yet, the newer call alone registered, and heard once it completes.
  void expectNewerAloneHeard(int round) {
    expect(adapter.listener->heard().empty(), round, "a result armed over was delivered");
    expect(registeredCalls() == std::vector<SteamAPICall_t>{newer}, round, "the newer call is not the one registered");
    complete(Found::k_iCallback, newer, static_cast<std::int64_t>(newer));
    drain();
    expect(adapter.listener->heard() == std::vector<jlong>{static_cast<jlong>(newer)}, round,
           "the newer call's result was not delivered");
  }
};

// The library has taken an older call's result out for delivery and not yet run the slot when
// another thread arms the slot anew, to the end. Through the three-argument Run the older result
// is dropped and the newer call stays registered, to be heard; through Run(param) the slot cannot
// tell them apart: the older result stands for the newer call, which leaves the library with it.
// Either way nothing stays registered after the removal, and a late completion runs nothing.
void completionUnderWayAcrossAnArming(int rounds) {
  OlderAndNewer pair;
  Attached& adapter = pair.adapter;
  runRounds(
      rounds,
      [&](int round) {
        pair.start(round);
        beforeNextRun([&] { std::thread([&] { arm(adapter.wrapper, &StressHandler::found, pair.newer); }).join(); });
      },
      {[&](int) { pump(); }},
      [&](int round) {
        if (dispatching().shortRun) {
          expect(adapter.listener->heard() == std::vector<jlong>{static_cast<jlong>(pair.older)}, round,
                 "the older result did not stand for the newer call");
          expect(registeredCalls().empty(), round, "the newer call stayed registered after its slot took a result for it");
        } else {
          pair.expectNewerAloneHeard(round);
        }
        const std::size_t heard = adapter.listener->heard().size();
        remove(adapter.handle);
        nothingLeft(round);
        complete(Found::k_iCallback, pair.newer, static_cast<std::int64_t>(pair.newer));
        drain();
        expect(adapter.listener->heard().size() == heard, round, "a removed adapter's listener heard its call");
      });
}

// The older call completes, and another thread pumps, right after an arming has put the newer
// call in and before it unregisters the older one: the older result is dropped through either
// Run, as a call armed over is, and the newer call is registered and heard.
void completionInsideAnArming(int rounds) {
  OlderAndNewer pair;
  runRounds(
      rounds, [&](int round) { pair.start(round); },
      {[&](int) {
         beforeNextUnregistration([] { std::thread(drain).join(); });
         arm(pair.adapter.wrapper, &StressHandler::found, pair.newer);
       }},
      [&](int round) {
        pair.expectNewerAloneHeard(round);
        remove(pair.adapter.handle);
        nothingLeft(round);
      });
}

// The library has picked a slot (a callback in even rounds, a call result in odd ones) and not
// yet run it when another thread removes the adapter, to the end: the record outlives the pump
// under way, which then runs the slot unheard, and is freed as the pump ends.
void removalWhileThePumpHoldsASlot(int rounds) {
  Attached adapter;
  std::atomic<int> liveDuringPump{-1};
  runRounds(
      rounds,
      [&](int round) {
        adapter.attach(round);
        const SteamAPICall_t call = freshCall();
        arm(adapter.wrapper, &StressHandler::found, call);
        if (round % 2 == 0) {
          post(Changed::k_iCallback, round);
        } else {
          complete(Found::k_iCallback, call, static_cast<std::int64_t>(call));
        }
        liveDuringPump = -1;
        beforeNextRun([&] {
          std::thread([&] { remove(adapter.handle); }).join();
          liveDuringPump = StressHandler::live.load();
        });
      },
      {[&](int) { pump(); }},
      [&](int round) {
        expect(liveDuringPump == 1, round,
               "a removed adapter was freed while a pump held its slot (" + std::to_string(liveDuringPump) + " live)");
        expect(adapter.listener->calls == 0, round, "a removed adapter's listener was called");
        nothingLeft(round);
      });
}

// How the library dispatches, each scenario run under every way it applies to.
struct Model {
  const char* name;
  Dispatch dispatch;
};
const Model kModels[] = {
    {"lists-locked", {false, false}},
    {"short-run", {false, true}},
    {"library-lock", {true, false}},
    {"library-lock-short-run", {true, true}},
};

struct Scenario {
  const char* name;
  void (*run)(int rounds);
  int rounds;
  // Holds a window of the library open between picking a slot and running it, which a library
  // that holds its lock across Run does not have.
  bool opensWindow;
};

const Scenario kScenarios[] = {
    {"armings-beside-removals", armingsBesideRemovals, 4000, false},
    {"rearming-while-the-pump-delivers", rearmingWhileThePumpDelivers, 2000, false},
    {"two-pumps-with-remover-armers-poster", twoPumpsWithRemoverArmersPoster, 400, false},
    {"listener-removes-its-own-adapter", listenerRemovesItsOwnAdapter, 1500, false},
    {"creation-failing", creationFailing, 300, false},
    {"listener-rearming-beside-an-armer", listenerRearmingBesideAnArmer, 500, false},
    {"completion-inside-an-arming", completionInsideAnArming, 200, false},
    {"completion-inside-its-own-registration", completionInsideItsOwnRegistration, 200, false},
    {"completion-under-way-across-an-arming", completionUnderWayAcrossAnArming, 200, true},
    {"removal-while-the-pump-holds-a-slot", removalWhileThePumpHoldsASlot, 200, true},
};

bool chosen(const char* name, const std::vector<std::string>& names) {
  return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace
}  // namespace stress

int main(int argc, char** argv) {
  using namespace stress;
  std::vector<std::string> models;
  std::vector<std::string> scenarios;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dispatch") == 0 && i + 1 < argc) {
      models.emplace_back(argv[++i]);
    } else {
      scenarios.emplace_back(argv[i]);
    }
  }
  watch();
  int ran = 0;
  for (const Model& model : kModels) {
    if (!chosen(model.name, models)) continue;
    setDispatch(model.dispatch);
    for (const Scenario& scenario : kScenarios) {
      if (!chosen(scenario.name, scenarios) || (scenario.opensWindow && model.dispatch.lockedAcrossRun)) continue;
      current = std::string(scenario.name) + " [" + model.name + "]";
      running = scenario.name;
      const std::size_t before = failures.size();
      scenario.run(scenario.rounds);
      for (const std::string& seen : takeViolations()) expect(false, -1, "the VM saw: " + seen);
      std::printf("%s: %d rounds, %s\n", current.c_str(), scenario.rounds,
                  failures.size() == before ? "passed" : "FAILED");
      std::fflush(stdout);
      ++ran;
    }
  }
  std::printf("unregistrations that found nothing: %ld; results through Run(param) crossed by an arming: %ld\n",
              emptyUnregistrations(), crossedShortRuns());
  for (const std::string& failure : failures) std::fprintf(stderr, "FAILED: %s\n", failure.c_str());
  if (ran == 0) {
    std::fprintf(stderr, "no scenario of that name under that dispatch\n");
    return 2;
  }
  return failures.empty() ? 0 : 1;
}
