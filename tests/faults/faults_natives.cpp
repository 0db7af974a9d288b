// The natives of net.quorlen.faults.JniFaults: a test's hands on the sessions.
// They run outside any session, so their own JNI calls are neither counted nor failed.
#include <jni.h>

#include <string>
#include <vector>

#include "fault_rules.h"
#include "fault_table.h"

namespace {

jobjectArray toJava(JNIEnv* env, const std::vector<std::string>& lines) {
  jclass stringClass = env->FindClass("java/lang/String");
  if (stringClass == nullptr) return nullptr;
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
  env->DeleteLocalRef(stringClass);
  for (std::size_t i = 0; array != nullptr && i < lines.size(); ++i) {
    jstring line = env->NewStringUTF(lines[i].c_str());
    if (line == nullptr) return nullptr;
    env->SetObjectArrayElement(array, static_cast<jsize>(i), line);
    env->DeleteLocalRef(line);
  }
  return array;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_net_quorlen_faults_JniFaults_begin(JNIEnv* env, jclass, jstring function, jint nth) {
  std::string name;
  if (function != nullptr) {
    const char* chars = env->GetStringUTFChars(function, nullptr);
    if (chars == nullptr) return;
    name = chars;
    env->ReleaseStringUTFChars(function, chars);
  }
  faults::beginSession(env, name, nth);
}

JNIEXPORT jobjectArray JNICALL Java_net_quorlen_faults_JniFaults_end(JNIEnv* env, jclass) {
  return toJava(env, faults::endSession());
}

JNIEXPORT jobjectArray JNICALL Java_net_quorlen_faults_JniFaults_ruleLines(JNIEnv* env, jclass) {
  std::size_t count = 0;
  const faults::FailureRule* all = faults::rules(count);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < count; ++i) {
    lines.push_back(std::string(all[i].function) + " " + (all[i].thrown != nullptr ? all[i].thrown : "-"));
  }
  return toJava(env, lines);
}

}  // extern "C"
