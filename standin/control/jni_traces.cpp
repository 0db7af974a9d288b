// The natives of net.quorlen.standin.StandIn that watch what a native does
// through its JNIEnv: the characters of its string arguments, and the strings
// and out-array elements it writes.
#include <string>
#include <vector>

#include "exports.h"
#include "java_text.h"
#include "net_quorlen_standin_StandIn.h"

namespace {

// What a native does with the characters of its two string arguments, seen
// through the calling thread's JNI function table, swapped for one call.
struct StringTrace {
  const JNINativeInterface_* real;
  jstring arguments[2];
  const char* chars[2];
  std::vector<std::string> lines;
};
StringTrace* trace = nullptr;

// The argument whose very reference this is: the hooks make no JNI call of
// their own, since a release may come with an exception pending.
int argumentOf(jstring string) {
  for (int i = 0; i < 2; ++i) {
    if (string != nullptr && string == trace->arguments[i]) return i;
  }
  return -1;
}

int ownerOf(const char* chars) {
  for (int i = 0; i < 2; ++i) {
    if (chars != nullptr && chars == trace->chars[i]) return i;
  }
  return -1;
}

std::string nameOf(int argument) {
  return argument == 0 ? "first" : argument == 1 ? "second" : "another string";
}

const char* JNICALL tracedGetStringUTFChars(JNIEnv* env, jstring string, jboolean* isCopy) {
  const char* chars = trace->real->GetStringUTFChars(env, string, isCopy);
  int argument = argumentOf(string);
  if (argument >= 0) trace->chars[argument] = chars;
  trace->lines.push_back("take " + nameOf(argument));
  return chars;
}

void JNICALL tracedReleaseStringUTFChars(JNIEnv* env, jstring string, const char* chars) {
  int argument = argumentOf(string);
  int owner = ownerOf(chars);
  std::string line = "release " + nameOf(argument);
  if (owner != argument) line += " with the characters of " + nameOf(owner);
  trace->lines.push_back(line);
  trace->real->ReleaseStringUTFChars(env, string, chars);
}

// The order in which natives make strings and write out-arrays, seen through
// the calling thread's JNI function table, swapped while one action runs.
struct WriteTrace {
  const JNINativeInterface_* real;
  std::vector<std::string> lines;
};
WriteTrace* writes = nullptr;

jstring JNICALL tracedNewStringUTF(JNIEnv* env, const char* text) {
  writes->lines.push_back(std::string("NewStringUTF \"") + (text ? text : "(null)") + "\"");
  return writes->real->NewStringUTF(env, text);
}

jstring JNICALL tracedNewString(JNIEnv* env, const jchar* units, jsize length) {
  writes->lines.push_back("NewString of " + std::to_string(length));
  return writes->real->NewString(env, units, length);
}

void JNICALL tracedSetIntArrayRegion(JNIEnv* env, jintArray array, jsize start, jsize length, const jint* values) {
  writes->lines.push_back("SetIntArrayRegion " + std::to_string(length > 0 ? values[0] : 0));
  writes->real->SetIntArrayRegion(env, array, start, length, values);
}

void JNICALL tracedSetLongArrayRegion(JNIEnv* env, jlongArray array, jsize start, jsize length,
                                      const jlong* values) {
  writes->lines.push_back("SetLongArrayRegion " + std::to_string(length > 0 ? values[0] : 0));
  writes->real->SetLongArrayRegion(env, array, start, length, values);
}

void JNICALL tracedSetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value) {
  writes->lines.push_back(value == nullptr ? "SetObjectArrayElement null" : "SetObjectArrayElement");
  writes->real->SetObjectArrayElement(env, array, index, value);
}

}  // namespace

using standin::control::loadedFunction;
using standin::control::toJava;

extern "C" {

JNIEXPORT jobjectArray JNICALL Java_net_quorlen_standin_StandIn_callTracingStrings(JNIEnv* env, jclass,
                                                                                  jstring library, jstring symbol,
                                                                                  jobject receiver, jstring first,
                                                                                  jstring second) {
  // Every native of two strings takes (receiver, string, string); what it
  // returns is not looked at, and any local reference it makes goes with this
  // native's return.
  using TwoStrings = void (*)(JNIEnv*, jobject, jstring, jstring);
  auto native = reinterpret_cast<TwoStrings>(loadedFunction(env, library, symbol));
  if (native == nullptr) return nullptr;
  StringTrace seen{env->functions, {first, second}, {nullptr, nullptr}, {}};
  JNINativeInterface_ traced = *env->functions;
  traced.GetStringUTFChars = tracedGetStringUTFChars;
  traced.ReleaseStringUTFChars = tracedReleaseStringUTFChars;
  trace = &seen;
  env->functions = &traced;
  native(env, receiver, first, second);
  env->functions = seen.real;
  trace = nullptr;
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    seen.lines.push_back("throws");
  }
  return toJava(env, seen.lines);
}

JNIEXPORT jobjectArray JNICALL Java_net_quorlen_standin_StandIn_traceWritesOf(JNIEnv* env, jclass, jobject action) {
  jclass runnable = env->FindClass("java/lang/Runnable");
  jmethodID run = runnable == nullptr ? nullptr : env->GetMethodID(runnable, "run", "()V");
  if (run == nullptr) return nullptr;
  WriteTrace seen{env->functions, {}};
  JNINativeInterface_ traced = *env->functions;
  traced.NewStringUTF = tracedNewStringUTF;
  traced.NewString = tracedNewString;
  traced.SetIntArrayRegion = tracedSetIntArrayRegion;
  traced.SetLongArrayRegion = tracedSetLongArrayRegion;
  traced.SetObjectArrayElement = tracedSetObjectArrayElement;
  writes = &seen;
  env->functions = &traced;
  env->CallVoidMethod(action, run);
  env->functions = seen.real;
  writes = nullptr;
  // What the action threw goes on to the test.
  if (env->ExceptionCheck()) return nullptr;
  return toJava(env, seen.lines);
}

}  // extern "C"
