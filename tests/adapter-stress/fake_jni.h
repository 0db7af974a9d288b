// A JNIEnv and a JavaVM that do just what the adapter machinery asks of a VM, and watch how it
// asks: each thread has an env of its own and may use no other; global references are counted
// and each one deleted once, and never null; a listener is never reached through a reference
// already deleted, nor through null. Failures of the VM (no memory for a global reference) are made on demand.
#pragma once

#include <jni.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace stress {

// A Java listener object: what its methods heard, and what it does when called.
struct Listener : _jobject {
  explicit Listener(int id) : id(id) {}
  const int id;
  std::atomic<int> calls{0};
  // The values its onFound/onScored methods received, in order (one pump delivers at a time
  // per slot, but two pumps may deliver two slots at once, so they are kept under a lock).
  std::vector<jlong> heard() const;
  void hear(jlong value);
  // Runs inside the listener's method, on the pumping thread, with the method's name.
  std::function<void(JNIEnv*, const std::string&, jlong)> onCall;

 private:
  mutable std::mutex heardLock_;
  std::vector<jlong> heard_;
};

// A wrapper object as the game keeps it: getNativeAdapter answers its adapter's handle.
struct Wrapper : _jobject {
  std::atomic<jlong> adapter{0};
};

// The calling thread's own env; every thread of the harness is one the VM knows.
JNIEnv* env();

// The next NewGlobalRef on this thread fails as a VM's does: null, OutOfMemoryError pending.
void failNextGlobalRef();
// The class of the exception pending on this thread ("" when none), which is then cleared.
std::string takePending();

int liveGlobalRefs();

// What the VM saw that a JNI program must never do since it was last asked; empty when all was well.
std::vector<std::string> takeViolations();
void violation(const std::string& what);

}  // namespace stress
