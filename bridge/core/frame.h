// How an instance native finds what its wrapper object stands for: the
// Steamworks interface (getPointer) and the listener adapter (getNativeAdapter).
// Both are asked afresh on every call; nothing is cached.
#pragma once

#include <jni.h>

#include "jni/guard.h"
#include "jni/handle.h"

namespace nimbrel {

// The handle getPointer returns. Whether it threw is left to the caller's guard (pointerOf).
jlong interfaceHandleOf(JNIEnv* env, jobject wrapper);
// The handle getNativeAdapter returns, or 0 when it threw (the guard then rejects the native).
jlong adapterHandleOf(Guard& guard, jobject wrapper);

// The wrapper's Steamworks interface. A handle of 0 is rejected with
// NullPointerException (the native then returns without calling Steamworks).
// When getPointer throws, its exception stays pending and the result means
// nothing: the guard learns it at its next question, which the native's first
// holder, or else the native itself, asks before any other JNI call and
// before the interface is used.
template <class Interface>
Interface* pointerOf(Guard& guard, jobject wrapper) {
  auto* steam = fromHandle<Interface>(interfaceHandleOf(guard.env(), wrapper));
  guard.mayHaveThrown();
  if (steam == nullptr) guard.throwNullPointer("interface handle is 0");
  return steam;
}

}  // namespace nimbrel
