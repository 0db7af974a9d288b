// One adapter removed and made again on one thread while others arm its
// call-result slots, pump events and post them, as a game that removes its
// listener on a shutdown thread while its loop still runs.
#pragma once

#include <functional>
#include <string>

namespace host {

// The native of a class by method name and descriptor, as the VM finds it.
using NativeLookup = std::function<void*(const std::string& className, const std::string& method,
                                         const std::string& descriptor)>;

// Runs the race for `rounds` removals; prints one line, and one per finding.
// True when no thread misused the JNI, no listener was called after its
// adapter let go of it, and nothing was left registered or referenced.
bool raceAdapters(const NativeLookup& native, int rounds);

}  // namespace host
