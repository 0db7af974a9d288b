#include "fault_sweep.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "../faults/fault_rules.h"
#include "../faults/fault_table.h"

namespace host {
namespace {

// A session's report, read back from its lines.
struct Report {
  std::map<std::string, int> counts;
  bool fired = false;
  int locals = 0;                   // local references made and not deleted
  std::vector<std::string> misuse;  // "pending F" and "held K N" lines
};

Report finish() {
  Report report;
  for (const std::string& line : faults::endSession()) {
    std::vector<std::string> w = words(line);
    if (w[0] == "count") report.counts[w[1]] = std::atoi(w[2].c_str());
    else if (w[0] == "fired") report.fired = true;
    else if (w[0] == "locals") report.locals = std::atoi(w[1].c_str());
    else report.misuse.push_back(line);
  }
  return report;
}

// Registrations carry the handles of calls armed before, so only the calls themselves are compared.
std::vector<std::string> withoutRegistrations(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (line.rfind("RegisterCallResult(", 0) != 0 && line.rfind("UnregisterCallResult(", 0) != 0) out.push_back(line);
  }
  return out;
}

bool deliversEvents(const Case& c) {
  return c.method == "SteamAPI_RunCallbacks" && !c.posts.empty();
}

// What a run did wrong whatever failed in it; empty when nothing. A native may
// leave its local references to its return; the pump, which may deliver
// thousands of events inside itself, may not.
std::string problemsOf(const Case& c, const Execution& run, const Report& report) {
  if (run.call.faulted) return "the native faulted";
  if (deliversEvents(c) && report.locals != 0) {
    return std::to_string(report.locals) + " local references left by the deliveries";
  }
  if (run.call.stackDelta != 0 || !run.call.registersKept) return "the stack or registers came back changed";
  if (!report.misuse.empty()) return "the fault table saw: " + report.misuse.front();
  if (!run.trace.errors.empty()) return "JNI misuse: " + run.trace.errors.front();
  if (run.trace.openStrings != 0 || run.trace.openElements != 0 || run.trace.frames != 0) {
    return "strings, elements or frames left open";
  }
  return {};
}

std::string label(const Case& c) {
  return c.className + "." + c.method + c.descriptor + " (line " + std::to_string(c.lineNumber) + ")";
}

// The case that makes an adapter for the wrapper of `className` with a plain listener.
Case adapterCase(const std::string& className) {
  Case c;
  c.className = className;
  c.method = "createNativeCallbackAdapter";
  c.descriptor = "(Lnet/quorlen/steam/Native" + className.substr(5) + "Listener;)J";
  c.arguments = {"listener"};
  return c;
}

Case removalCase(const std::string& className, std::uint64_t handle) {
  Case c;
  c.className = className;
  c.method = "removeNativeCallbackAdapter";
  c.descriptor = "(J)V";
  c.arguments = {std::to_string(static_cast<std::int64_t>(handle))};
  return c;
}

// An adapter a run made is removed at once: it is not the one the natives should find.
void undo(const Case& c, const Execution& run, const SweepHooks& hooks) {
  if (c.method == "createNativeCallbackAdapter" && run.call.result != 0) {
    hooks.execute(removalCase(c.className, run.call.result));
  }
}

struct Tally {
  int points = 0, natives = 0, events = 0, shortfalls = 0;
  std::map<std::string, int> perFunction;
};

// Runs the case in a session: undisturbed when `function` is null. An
// adapter the run made is removed inside the session, so the reference it
// took is seen given back.
std::pair<Execution, Report> runCase(const Case& c, const SweepHooks& hooks, const char* function, int nth) {
  faults::beginSession(environment(), function != nullptr ? function : "", nth);
  Execution run = hooks.execute(c);
  undo(c, run, hooks);
  return {run, finish()};
}

void sweepCase(const Case& c, const SweepHooks& hooks, Tally& tally) {
  // A call result is delivered once, so a case's events are counted on a
  // second run: the deliveries that a run of the case repeats.
  if (deliversEvents(c)) runCase(c, hooks, nullptr, 0);
  auto [undisturbed, counted] = runCase(c, hooks, nullptr, 0);
  std::string problem = problemsOf(c, undisturbed, counted);
  if (problem.empty() && undisturbed.trace.pending != nullptr) problem = "it threw undisturbed";
  if (!problem.empty()) {
    std::printf("FAIL sweep of %s undisturbed: %s\n", label(c).c_str(), problem.c_str());
    ++tally.shortfalls;
    return;
  }
  const bool events = deliversEvents(c);
  if (events && undisturbed.trace.listenerCalls.empty()) return;  // nothing a repeat delivers
  if (events) tally.events += static_cast<int>(c.posts.size());
  else ++tally.natives;
  std::vector<std::string> calls = withoutRegistrations(undisturbed.standIn);

  std::size_t ruleCount = 0;
  const faults::FailureRule* rules = faults::rules(ruleCount);
  for (std::size_t r = 0; r < ruleCount; ++r) {
    const faults::FailureRule& rule = rules[r];
    auto found = counted.counts.find(rule.function);
    int times = found == counted.counts.end() ? 0 : found->second;
    for (int nth = 1; nth <= times; ++nth) {
      ++tally.points;
      ++tally.perFunction[rule.function];
      auto [run, report] = runCase(c, hooks, rule.function, nth);
      std::string fault = problemsOf(c, run, report);
      if (fault.empty() && !report.fired) fault = "the armed call never came";
      for (const std::string& line : withoutRegistrations(run.standIn)) {
        if (fault.empty() && std::find(calls.begin(), calls.end(), line) == calls.end()) {
          fault = "the stand-in saw " + line + ", which it did not undisturbed";
        }
      }
      if (fault.empty() && events) {
        // The failed event is dropped, the others are delivered, and the pump's caller sees nothing.
        if (run.trace.pending != nullptr) fault = "SteamAPI_RunCallbacks left " + run.trace.pending->className;
        const auto& all = undisturbed.trace.listenerCalls;
        const auto& got = run.trace.listenerCalls;
        if (fault.empty() && got.size() + 1 < all.size()) fault = "more than the failed event was dropped";
        for (const std::string& call : got) {
          if (fault.empty() && std::find(all.begin(), all.end(), call) == all.end()) {
            fault = "the listener got " + call + ", which it did not undisturbed";
          }
        }
      } else if (fault.empty()) {
        Object* thrown = run.trace.pending;
        if (thrown == nullptr) {
          fault = "the caller saw no exception";
        } else if (rule.thrown != nullptr &&
                   (thrown->className != rule.thrown || thrown->text.rfind("injected failure of ", 0) != 0)) {
          fault = "the caller saw " + thrown->className + " (" + thrown->text + ") instead of the failure's own";
        }
        if (fault.empty() && c.method == "createNativeCallbackAdapter" && run.call.result != 0 &&
            std::string(rule.function) == "NewGlobalRef") {
          fault = "an adapter was made though its listener could not be held";
        }
      }
      if (!fault.empty()) {
        std::printf("FAIL sweep of %s with %s #%d failing: %s\n", label(c).c_str(), rule.function, nth,
                    fault.c_str());
        ++tally.shortfalls;
      }
    }
  }
}

}  // namespace

void layFaultTable() {
  // Only nimbrel calls the host's JNIEnv (the host calls natives, not JNI),
  // so every call of the thread is the sweep's: no filter by return address,
  // which a tail call out of nimbrel would hide.
  faults::setCallerFilter(nullptr);
  JNIEnv* env = environment();
  env->functions = faults::wrapTable(env->functions);
}

int sweepFaults(const std::vector<Case>& cases, const SweepHooks& hooks) {
  Tally tally;
  std::set<std::string> classes;
  for (const Case& c : cases) {
    if (c.className != "SteamAPI") classes.insert(c.className);
  }
  // Fresh adapters, so the arming natives have one whatever the cases left.
  std::map<std::string, std::uint64_t> adapters;
  for (const std::string& name : classes) {
    Execution made = hooks.execute(adapterCase(name));
    adapters[name] = made.call.result;
    hooks.attach(name, made.call.result);
  }
  std::set<std::string> swept;
  for (const Case& c : cases) {
    // A removal makes no call that can fail (it deletes a global reference),
    // and would take away the adapter the arming natives are to find.
    if (c.method == "removeNativeCallbackAdapter") continue;
    std::string native = c.className + "." + c.method + c.descriptor;
    bool first = !deliversEvents(c) && c.throws.empty() && swept.insert(native).second;
    if (first || deliversEvents(c)) sweepCase(c, hooks, tally);
  }
  for (const auto& [name, handle] : adapters) {
    hooks.execute(removalCase(name, handle));
    hooks.attach(name, 0);
  }
  std::printf("JNI failure sweep: %d points swept, %d natives, %d events, %d points fall short\n", tally.points,
              tally.natives, tally.events, tally.shortfalls);
  std::printf("JNI failure points per function:");
  for (const auto& [function, count] : tally.perFunction) std::printf(" %s=%d", function.c_str(), count);
  std::printf("\n");
  return tally.shortfalls;
}

}  // namespace host
