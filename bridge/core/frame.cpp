#include "frame.h"

#include "jni/local_ref.h"

namespace nimbrel {
namespace {

// Every check for an exception is a crossing into the VM of its own, and this
// runs on every call, so none is made that cannot find one: a native starts
// with no exception pending, and it asks for its adapter only after its own
// check.
jlong askLong(JNIEnv* env, jobject wrapper, const char* className, const char* method) {
  LocalRef<jclass> type(env, env->FindClass(className));
  if (!type) return 0;
  jmethodID getter = env->GetMethodID(type.get(), method, "()J");
  if (getter == nullptr) return 0;
  return env->CallLongMethod(wrapper, getter);
}

}  // namespace

jlong interfaceHandleOf(JNIEnv* env, jobject wrapper) {
  // Whether getPointer threw is left to the native's next check: a holder's, or
  // its own before the Steamworks call; the handle is not used before it.
  return askLong(env, wrapper, "net/quorlen/steam/ISteamObject", "getPointer");
}

jlong adapterHandleOf(Guard& guard, jobject wrapper) {
  // The adapter is used at once, so this one is checked here.
  jlong handle = askLong(guard.env(), wrapper, "net/quorlen/steam/SteamObject", "getNativeAdapter");
  guard.mayHaveThrown();
  return guard.rejected() ? 0 : handle;
}

}  // namespace nimbrel
