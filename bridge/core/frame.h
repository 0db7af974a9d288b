// How an instance native finds what its wrapper object stands for: the
// Steamworks interface (getPointer) and the listener adapter (getNativeAdapter).
// Both are asked afresh on every call; nothing is cached.
#pragma once

#include <jni.h>

#include "adapter/adapter_registry.h"
#include "jni/errors.h"
#include "jni/handle.h"

namespace nimbrel {

jlong interfaceHandleOf(JNIEnv* env, jobject wrapper);
jlong adapterHandleOf(JNIEnv* env, jobject wrapper);

// The wrapper's Steamworks interface. A handle of 0 is rejected with
// NullPointerException (the native then returns without calling Steamworks).
// When getPointer throws, its exception stays pending and the result means
// nothing: the native must check rejected(env) before it makes any other JNI
// call or uses the interface. Its first holder does (see After), so a native
// with holders checks only the last of them.
template <class Interface>
Interface* pointerOf(JNIEnv* env, jobject wrapper) {
  auto* steam = fromHandle<Interface>(interfaceHandleOf(env, wrapper));
  if (steam == nullptr) throwNullPointer(env, "interface handle is 0");
  return steam;
}

// The wrapper's listener adapter, entered (the caller leaves it when done), or
// null when it has none. A handle that names no live adapter of this class
// (removed already, of another class, or never made) counts as none: it is
// never followed.
template <class Adapter>
Adapter* adapterOf(JNIEnv* env, jobject wrapper) {
  auto* adapter = fromHandle<Adapter>(adapterHandleOf(env, wrapper));
  if (adapter == nullptr || adapters::enter(adapter, adapters::kindOf<Adapter>()) == nullptr) return nullptr;
  return adapter;
}

}  // namespace nimbrel
