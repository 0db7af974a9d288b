// The one rule for input a native cannot use: it makes no Steamworks call,
// leaves the matching Java exception pending and returns a neutral value.
#pragma once

#include <jni.h>

#include <type_traits>

namespace nimbrel {

void throwNullPointer(JNIEnv* env, const char* what);
void throwIllegalArgument(JNIEnv* env, const char* what);
void throwIndexOutOfBounds(JNIEnv* env, const char* what);
// Java's own answer to a write into a read-only buffer.
void throwReadOnlyBuffer(JNIEnv* env);
// Memory of the bridge's own could not be had.
void throwOutOfMemory(JNIEnv* env, const char* what);

// True when a holder (or the frame) rejected an argument: the native must
// return before it calls Steamworks.
inline bool rejected(JNIEnv* env) {
  return env->ExceptionCheck() == JNI_TRUE;
}

// Where an argument holder starts: it learns there whether every step of the
// native before it was accepted, and takes nothing when one was not. Made from
// the JNIEnv alone, it asks the VM, as the first holder after the frame must
// (getPointer may have thrown). Made after another holder, it asks that one:
// a holder holds something only when it and every step before it were
// accepted, so its answer costs no crossing into the VM, which a native
// would otherwise pay once more per holder on every call. For the same reason
// a native whose last holder holds something needs no check of its own.
class After {
 public:
  After(JNIEnv* env) : env_(env) {}  // implicit: every holder may start from the JNIEnv
  template <class Holder>
  After(JNIEnv* env, const Holder& previous) : env_(env), known_(true), accepted_(static_cast<bool>(previous)) {
    // A pointer (the frame's interface, say) holds no word on exceptions.
    static_assert(std::is_class_v<Holder>, "After follows an argument holder");
  }

  // Where the caller knows that nothing is pending: an event's delivery
  // starts so, as the pump is a native and every delivery before it ends
  // with nothing pending, whatever failed in it.
  static After nothingPending(JNIEnv* env) {
    After start(env);
    start.known_ = start.accepted_ = true;
    return start;
  }

  JNIEnv* env() const { return env_; }
  bool rejected() const { return known_ ? !accepted_ : nimbrel::rejected(env_); }

 private:
  JNIEnv* env_;
  bool known_ = false;
  bool accepted_ = false;
};

}  // namespace nimbrel
