#include "fake_jni.h"

#include <cstdarg>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

namespace stress {
namespace {

std::mutex lock;
std::vector<std::string> seen;
// The global references made and not yet deleted, each naming its listener.
std::set<const _jobject*> globals;

struct Global : _jobject {
  explicit Global(Listener* listener) : listener(listener) {}
  Listener* listener;
};

struct ThreadState {
  JNIEnv_ env;
  std::string pending;
  bool failGlobalRef = false;
  std::string lastClass;
};
ThreadState& self();

_jobject classToken;
_jobject stringToken;
_jmethodID* methodToken(const char* name) { return reinterpret_cast<_jmethodID*>(const_cast<char*>(name)); }

void mine(JNIEnv* env, const char* function) {
  if (env != &self().env) violation(std::string(function) + " called with another thread's env");
}
void nothingPending(JNIEnv* env, const char* function) {
  mine(env, function);
  if (!self().pending.empty()) violation(std::string(function) + " called with " + self().pending + " pending");
}

// The listener behind a global reference that is still live; null, with the fault noted, for null
// or a reference already deleted.
Listener* listenerOf(jobject ref, const char* function) {
  if (ref == nullptr) {
    violation(std::string(function) + " on null");
    return nullptr;
  }
  std::lock_guard<std::mutex> held(lock);
  if (globals.count(ref) == 0) {
    seen.push_back(std::string(function) + " through a global reference already deleted");
    return nullptr;
  }
  return static_cast<const Global*>(ref)->listener;
}

jint JNICALL getJavaVM(JNIEnv* env, JavaVM** vm);

jobject JNICALL newGlobalRef(JNIEnv* env, jobject ref) {
  nothingPending(env, "NewGlobalRef");
  if (std::exchange(self().failGlobalRef, false)) {
    self().pending = "java/lang/OutOfMemoryError";
    return nullptr;
  }
  auto* global = new Global(static_cast<Listener*>(ref));
  std::lock_guard<std::mutex> held(lock);
  globals.insert(global);
  return global;
}

void JNICALL deleteGlobalRef(JNIEnv* env, jobject ref) {
  mine(env, "DeleteGlobalRef");
  // A VM lets it pass, but only a path that lost track of its reference makes the call.
  if (ref == nullptr) {
    violation("DeleteGlobalRef of null");
    return;
  }
  {
    std::lock_guard<std::mutex> held(lock);
    if (globals.erase(ref) == 0) {
      seen.push_back("DeleteGlobalRef of a reference already deleted");
      return;
    }
  }
  delete static_cast<Global*>(ref);
}

void JNICALL deleteLocalRef(JNIEnv* env, jobject ref) {
  mine(env, "DeleteLocalRef");
  if (ref != &classToken && ref != &stringToken) violation("DeleteLocalRef of something no native made");
}

jclass JNICALL getObjectClass(JNIEnv* env, jobject ref) {
  nothingPending(env, "GetObjectClass");
  listenerOf(ref, "GetObjectClass");
  return static_cast<jclass>(&classToken);
}

jclass JNICALL findClass(JNIEnv* env, const char* name) {
  nothingPending(env, "FindClass");
  self().lastClass = name;
  return static_cast<jclass>(&classToken);
}

jmethodID JNICALL getMethodID(JNIEnv* env, jclass type, const char* name, const char*) {
  nothingPending(env, "GetMethodID");
  if (type != &classToken) violation("GetMethodID on something no FindClass or GetObjectClass gave");
  return methodToken(name);
}

void JNICALL callVoidMethodV(JNIEnv* env, jobject ref, jmethodID method, va_list args) {
  nothingPending(env, "CallVoidMethodV");
  Listener* listener = listenerOf(ref, "CallVoidMethodV");
  if (listener == nullptr) return;
  const std::string name = reinterpret_cast<const char*>(method);
  // Every method of the test listener takes one long, but ioError, which takes a string.
  const jlong value = name == "ioError" ? -1 : va_arg(args, jlong);
  listener->calls.fetch_add(1);
  listener->hear(value);
  if (listener->onCall) listener->onCall(env, name, value);
}

// The C++ face of JNIEnv calls the va_list form.
jlong JNICALL callLongMethodV(JNIEnv* env, jobject wrapper, jmethodID method, va_list) {
  nothingPending(env, "CallLongMethod");
  if (std::strcmp(reinterpret_cast<const char*>(method), "getNativeAdapter") != 0) {
    violation("CallLongMethod of another method than getNativeAdapter");
  }
  return static_cast<Wrapper*>(wrapper)->adapter.load();
}

jboolean JNICALL exceptionCheck(JNIEnv* env) {
  mine(env, "ExceptionCheck");
  return self().pending.empty() ? JNI_FALSE : JNI_TRUE;
}
void JNICALL exceptionDescribe(JNIEnv* env) { mine(env, "ExceptionDescribe"); }
void JNICALL exceptionClear(JNIEnv* env) {
  mine(env, "ExceptionClear");
  self().pending.clear();
}
jint JNICALL throwNew(JNIEnv* env, jclass, const char*) {
  nothingPending(env, "ThrowNew");
  // The class is the one FindClass found last on this thread.
  self().pending = self().lastClass;
  return 0;
}
jstring JNICALL newStringUTF(JNIEnv* env, const char*) {
  nothingPending(env, "NewStringUTF");
  return static_cast<jstring>(&stringToken);
}

JNINativeInterface_ makeTable() {
  JNINativeInterface_ table;
  std::memset(&table, 0, sizeof table);
  table.GetJavaVM = getJavaVM;
  table.NewGlobalRef = newGlobalRef;
  table.DeleteGlobalRef = deleteGlobalRef;
  table.DeleteLocalRef = deleteLocalRef;
  table.GetObjectClass = getObjectClass;
  table.FindClass = findClass;
  table.GetMethodID = getMethodID;
  table.CallVoidMethodV = callVoidMethodV;
  table.CallLongMethodV = callLongMethodV;
  table.ExceptionCheck = exceptionCheck;
  table.ExceptionDescribe = exceptionDescribe;
  table.ExceptionClear = exceptionClear;
  table.ThrowNew = throwNew;
  table.NewStringUTF = newStringUTF;
  return table;
}
const JNINativeInterface_ table = makeTable();

ThreadState& self() {
  thread_local ThreadState state{JNIEnv_{&table}, {}, false, {}};
  return state;
}

jint JNICALL getEnv(JavaVM*, void** env, jint version) {
  if (version != JNI_VERSION_1_6) return JNI_EVERSION;
  *env = &self().env;
  return JNI_OK;
}

JNIInvokeInterface_ makeInvoke() {
  JNIInvokeInterface_ invoke;
  std::memset(&invoke, 0, sizeof invoke);
  invoke.GetEnv = getEnv;
  return invoke;
}
const JNIInvokeInterface_ invokeTable = makeInvoke();
JavaVM_ vm{&invokeTable};

jint JNICALL getJavaVM(JNIEnv* env, JavaVM** out) {
  nothingPending(env, "GetJavaVM");
  *out = &vm;
  return JNI_OK;
}

}  // namespace

std::vector<jlong> Listener::heard() const {
  std::lock_guard<std::mutex> held(heardLock_);
  return heard_;
}

void Listener::hear(jlong value) {
  std::lock_guard<std::mutex> held(heardLock_);
  heard_.push_back(value);
}

JNIEnv* env() { return &self().env; }

void failNextGlobalRef() { self().failGlobalRef = true; }

std::string takePending() { return std::exchange(self().pending, {}); }

int liveGlobalRefs() {
  std::lock_guard<std::mutex> held(lock);
  return static_cast<int>(globals.size());
}

std::vector<std::string> takeViolations() {
  std::lock_guard<std::mutex> held(lock);
  return std::exchange(seen, {});
}

void violation(const std::string& what) {
  std::lock_guard<std::mutex> held(lock);
  seen.push_back(what);
}

}  // namespace stress
