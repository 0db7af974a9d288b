#include "fault_rules.h"

#include <cstring>

namespace faults {
namespace {

constexpr const char* kOutOfMemory = "java/lang/OutOfMemoryError";
// A Java method that the native calls fails by throwing; any exception of the
// game's will do, and this one says where it came from.
constexpr const char* kThrownByJava = "java/lang/IllegalStateException";
constexpr long long kNoMemory = -4;  // JNI_ENOMEM

#define FAULTS_CALLS(Type)                                                                    \
  {"Call" #Type "Method", kThrownByJava, 0}, {"Call" #Type "MethodV", kThrownByJava, 0},      \
      {"Call" #Type "MethodA", kThrownByJava, 0}, {"CallStatic" #Type "Method", kThrownByJava, 0}, \
      {"CallStatic" #Type "MethodV", kThrownByJava, 0}, {"CallStatic" #Type "MethodA", kThrownByJava, 0}
#define FAULTS_ARRAYS(Type) {"New" #Type "Array", kOutOfMemory, 0}, {"Get" #Type "ArrayElements", kOutOfMemory, 0}

const FailureRule kRules[] = {
    {"FindClass", "java/lang/NoClassDefFoundError", 0},
    {"GetObjectClass", kOutOfMemory, 0},
    {"GetMethodID", "java/lang/NoSuchMethodError", 0},
    {"GetStaticMethodID", "java/lang/NoSuchMethodError", 0},
    {"GetFieldID", "java/lang/NoSuchFieldError", 0},
    {"GetStringUTFChars", kOutOfMemory, 0},
    {"GetStringChars", kOutOfMemory, 0},
    {"NewStringUTF", kOutOfMemory, 0},
    {"NewString", kOutOfMemory, 0},
    {"NewObject", kOutOfMemory, 0},
    {"NewObjectV", kOutOfMemory, 0},
    {"NewObjectA", kOutOfMemory, 0},
    {"NewObjectArray", kOutOfMemory, 0},
    FAULTS_ARRAYS(Boolean), FAULTS_ARRAYS(Byte), FAULTS_ARRAYS(Char), FAULTS_ARRAYS(Short),
    FAULTS_ARRAYS(Int), FAULTS_ARRAYS(Long), FAULTS_ARRAYS(Float), FAULTS_ARRAYS(Double),
    {"GetPrimitiveArrayCritical", kOutOfMemory, 0},
    // A VM may answer NewGlobalRef with null when memory runs out,
    // and leaves no exception pending.
    {"NewGlobalRef", nullptr, 0},
    {"PushLocalFrame", kOutOfMemory, kNoMemory},
    {"EnsureLocalCapacity", kOutOfMemory, kNoMemory},
    {"GetDirectBufferAddress", nullptr, 0},
    {"GetDirectBufferCapacity", nullptr, -1},
    FAULTS_CALLS(Object), FAULTS_CALLS(Boolean), FAULTS_CALLS(Byte), FAULTS_CALLS(Char), FAULTS_CALLS(Short),
    FAULTS_CALLS(Int), FAULTS_CALLS(Long), FAULTS_CALLS(Float), FAULTS_CALLS(Double), FAULTS_CALLS(Void),
};

#undef FAULTS_CALLS
#undef FAULTS_ARRAYS

bool startsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool endsWith(const char* text, const char* suffix) {
  std::size_t n = std::strlen(text), m = std::strlen(suffix);
  return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

}  // namespace

const FailureRule* ruleFor(const char* function) {
  for (const FailureRule& rule : kRules) {
    if (std::strcmp(rule.function, function) == 0) return &rule;
  }
  return nullptr;
}

const FailureRule* rules(std::size_t& count) {
  count = sizeof kRules / sizeof kRules[0];
  return kRules;
}

bool allowedWithPending(const char* function) {
  static const char* const kAllowed[] = {
      "ExceptionOccurred", "ExceptionDescribe", "ExceptionClear", "ExceptionCheck", "ReleaseStringChars",
      "ReleaseStringUTFChars", "ReleaseStringCritical", "ReleasePrimitiveArrayCritical", "DeleteLocalRef",
      "DeleteGlobalRef", "DeleteWeakGlobalRef", "MonitorExit", "PushLocalFrame", "PopLocalFrame"};
  for (const char* allowed : kAllowed) {
    if (std::strcmp(allowed, function) == 0) return true;
  }
  return startsWith(function, "Release") && endsWith(function, "ArrayElements");
}

}  // namespace faults
