// The natives of net.quorlen.standin.StandIn that reach nimbrel's exports by
// name, so a test can call one under a declaration of its own.
#include "exports.h"

#include <dlfcn.h>

#include <string>

#include "java_text.h"
#include "net_quorlen_standin_StandIn.h"

namespace standin::control {

void* loadedFunction(const std::string& library, const std::string& symbol) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return nullptr;
  void* function = dlsym(handle, symbol.c_str());
  dlclose(handle);
  return function;
}

void* loadedFunction(JNIEnv* env, jstring library, jstring symbol) {
  return loadedFunction(utf(env, library), utf(env, symbol));
}

}  // namespace standin::control

using standin::control::loadedFunction;
using standin::control::utf;

extern "C" {

JNIEXPORT void JNICALL Java_net_quorlen_standin_StandIn_bindToExport(JNIEnv* env, jclass, jclass type, jstring name,
                                                                     jstring descriptor, jstring exportName) {
  const std::string symbol = utf(env, exportName);
  void* function = loadedFunction("libnimbrel.so", symbol);
  if (function == nullptr) {
    jclass error = env->FindClass("java/lang/IllegalStateException");
    env->ThrowNew(error, ("nimbrel is not loaded or does not export " + symbol).c_str());
    return;
  }
  std::string method = utf(env, name);
  std::string signature = utf(env, descriptor);
  JNINativeMethod binding{const_cast<char*>(method.c_str()), const_cast<char*>(signature.c_str()), function};
  env->RegisterNatives(type, &binding, 1);
}

JNIEXPORT jlong JNICALL Java_net_quorlen_standin_StandIn_callCreateAdapter(JNIEnv* env, jclass type, jstring library,
                                                                          jstring symbol, jobject listener) {
  using Create = jlong (*)(JNIEnv*, jobject, jobject);
  auto create = reinterpret_cast<Create>(loadedFunction(env, library, symbol));
  // The receiver is not used by the adapter natives; the class object stands in for it.
  return create == nullptr ? 0 : create(env, type, listener);
}

}  // extern "C"
