// Every JNI call of nimbrel.dll made to fail in turn, as the Java suite's
// JNI failure sweep does in the VM: the host's JNIEnv table gets the same
// fault table, and each native (its first case that expects no exception) and
// each case that delivers events is run undisturbed, then once for every call
// of every failable function it made.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "case_file.h"
#include "native_call.h"
#include "objects.h"

namespace host {

// What one run of a case did.
struct Execution {
  NativeCall call;
  std::vector<std::string> standIn;  // the lines the stand-in recorded
  Trace trace;                       // the host's JNI trace, taken and reset
};

struct SweepHooks {
  // Runs a case's native with its arguments, answer and events.
  std::function<Execution(const Case&)> execute;
  // Makes `handle` the adapter that the instance natives of `className` find.
  std::function<void(const std::string& className, std::uint64_t handle)> attach;
};

// Lays the fault table over the host's JNIEnv.
void layFaultTable();

// Sweeps the cases; prints one line per point that falls short and the
// summary line; returns the number of points that fall short.
int sweepFaults(const std::vector<Case>& cases, const SweepHooks& hooks);

}  // namespace host
