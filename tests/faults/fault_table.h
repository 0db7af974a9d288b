// A JNI function table laid over another: every call goes on to the table
// beneath, and while a session runs on a thread, that thread's calls are
// counted and checked, and one of them (the n-th call of one function) can be
// made to fail as a VM fails it. The JVM agent lays it over the VM's table;
// the Windows host lays it over its own.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace faults {

// Makes (once) and returns the table over `real`, which must outlive it.
const JNINativeInterface_* wrapTable(const JNINativeInterface_* real);

// Which calls a session sees: those whose return address `filter` accepts
// (the library under test's), so that the VM's own libraries, called on the
// same thread, neither count nor fail. Null: every call of the thread.
using CallerFilter = bool (*)(const void* returnAddress);
void setCallerFilter(CallerFilter filter);

// Starts a session on the thread of `env`: counts from zero, and when
// `function` is not empty, its `nth` call (from 1) fails. One session at a time.
void beginSession(JNIEnv* env, const std::string& function, int nth);

// Ends the session and reports it, one line each:
//   "count F N"   F was called N times
//   "fired F N"   the armed failure happened, at F's N-th call
//   "pending F"   F was called while an exception was pending, which JNI forbids
//                 (the call was refused: it answered null or 0 and did nothing)
//   "held K N"    N acquisitions of kind K (string characters, array elements,
//                 local frames, global references) were not given back
//                 (negative: given back more often than acquired)
//   "locals N"    N local references made and not deleted: a native may leave
//                 them to its return, a delivery inside the pump may not
std::vector<std::string> endSession();

}  // namespace faults
