// The natives of net.quorlen.standin.StandIn that script the stand-in's answers.
#include <utility>
#include <vector>

#include "../core/script.h"
#include "java_text.h"
#include "net_quorlen_standin_StandIn.h"

namespace {

// Scripts `key` with one answer per element of the Java array `values`: the
// arrays differ in their element type only, so `read(i, value)` fills the
// answer from element i.
template <class Array, class Read>
void scriptEach(JNIEnv* env, jstring key, Array values, Read read) {
  std::vector<standin::Value> script(static_cast<std::size_t>(env->GetArrayLength(values)));
  for (jsize i = 0; i < static_cast<jsize>(script.size()); ++i) read(i, script[static_cast<std::size_t>(i)]);
  standin::script(standin::control::utf(env, key), std::move(script));
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_net_quorlen_standin_StandIn_scriptIntegers(JNIEnv* env, jclass, jstring key,
                                                                       jlongArray values) {
  scriptEach(env, key, values, [&](jsize i, standin::Value& value) {
    jlong v = 0;
    env->GetLongArrayRegion(values, i, 1, &v);
    value.integer = v;
  });
}

JNIEXPORT void JNICALL Java_net_quorlen_standin_StandIn_scriptReals(JNIEnv* env, jclass, jstring key,
                                                                    jdoubleArray values) {
  scriptEach(env, key, values, [&](jsize i, standin::Value& value) {
    jdouble v = 0;
    env->GetDoubleArrayRegion(values, i, 1, &v);
    value.kind = standin::Value::Kind::Real;
    value.real = v;
  });
}

// Each element is the bytes of a text, or null for a null answer.
JNIEXPORT void JNICALL Java_net_quorlen_standin_StandIn_scriptTexts(JNIEnv* env, jclass, jstring key,
                                                                    jobjectArray values) {
  scriptEach(env, key, values, [&](jsize i, standin::Value& value) {
    auto bytes = static_cast<jbyteArray>(env->GetObjectArrayElement(values, i));
    if (bytes == nullptr) {
      value.kind = standin::Value::Kind::Null;
      return;
    }
    value.kind = standin::Value::Kind::Text;
    value.text.resize(static_cast<std::size_t>(env->GetArrayLength(bytes)));
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(value.text.size()),
                            reinterpret_cast<jbyte*>(value.text.data()));
    env->DeleteLocalRef(bytes);
  });
}

}  // extern "C"
