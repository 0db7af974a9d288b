// The one rule for input a native cannot use: it makes no Steamworks call,
// leaves the matching Java exception pending and returns a neutral value.
//
// Each native makes one Guard before anything else. Everything that takes an
// argument reports to it: the frame's lookup of the interface, each argument
// holder, each buffer of the bridge's own. The native then asks it once,
// right before the Steamworks call, whether anything was rejected.
//
// Asking the VM (ExceptionCheck) is a crossing of its own, paid on every call,
// so the guard asks only when it cannot know: after a JNI call whose result
// does not tell whether it threw (getPointer). Every other step reports what it
// did: a holder that throws, or whose JNI call failed with the VM's error
// pending, says so; one that returns normally left nothing pending. A native
// thus makes one exception check after getPointer and no other.
#pragma once

#include <jni.h>

namespace nimbrel {

class Guard {
 public:
  // A native is entered with nothing pending. So is each event's delivery:
  // the pump is a native, and every delivery before it ends with nothing
  // pending, whatever failed in it.
  explicit Guard(JNIEnv* env) : env_(env) {}
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

  JNIEnv* env() const { return env_; }

  // True once anything was rejected or a JNI call failed: an exception is
  // pending, so the native makes no JNI call but a release and no Steamworks
  // call, and returns.
  bool rejected() {
    if (state_ == State::unknown) state_ = env_->ExceptionCheck() == JNI_TRUE ? State::rejected : State::accepted;
    return state_ == State::rejected;
  }

  // After a JNI call whose result does not tell whether it threw: the next
  // question asks the VM.
  void mayHaveThrown() {
    if (state_ == State::accepted) state_ = State::unknown;
  }

  // A JNI call told by its result that it failed and left its error pending.
  void failed() { state_ = State::rejected; }

  // Each leaves its exception pending, unless something was rejected already:
  // only the first rejection of a call is thrown, the later steps see it.
  void throwNullPointer(const char* what);
  void throwIllegalArgument(const char* what);
  void throwIndexOutOfBounds(const char* what);
  // Java's own answer to a write into a read-only buffer.
  void throwReadOnlyBuffer();
  // Memory of the bridge's own could not be had.
  void throwOutOfMemory(const char* what);

 private:
  enum class State : unsigned char { accepted, unknown, rejected };

  // Records the rejection and gives the exception's class, or null when one was
  // rejected before (its exception stands) or the class cannot be had.
  jclass rejectWith(const char* className);
  void throwNew(const char* className, const char* what);

  JNIEnv* env_;
  State state_ = State::accepted;
};

}  // namespace nimbrel
