// The JVM agent (-agentpath): when the VM has started, it lays the fault table
// over the VM's JNI function table, for every thread. Until a session begins,
// each call only passes through.
#include <jni.h>
#include <jvmti.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "fault_table.h"

namespace {

jvmtiEnv* jvmti = nullptr;

// Only nimbrel's calls are the sweep's: the JDK's own natives (Object.getClass
// under reflection, say) run on the same thread.
bool fromNimbrel(const void* returnAddress) {
  Dl_info info{};
  if (dladdr(returnAddress, &info) == 0 || info.dli_fname == nullptr) return false;
  const char* slash = std::strrchr(info.dli_fname, '/');
  return std::strcmp(slash != nullptr ? slash + 1 : info.dli_fname, "libnimbrel.so") == 0;
}

void JNICALL onVmInit(jvmtiEnv* ti, JNIEnv*, jthread) {
  jniNativeInterface* current = nullptr;
  if (ti->GetJNIFunctionTable(&current) != JVMTI_ERROR_NONE ||
      ti->SetJNIFunctionTable(faults::wrapTable(current)) != JVMTI_ERROR_NONE) {
    std::fprintf(stderr, "jnifaults: the JNI function table could not be replaced\n");
  }
  faults::setCallerFilter(fromNimbrel);
  // `current` stays allocated: the fault table calls through it.
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL Agent_OnLoad(JavaVM* vm, char*, void*) {
  if (vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK) return JNI_ERR;
  jvmtiEventCallbacks callbacks{};
  callbacks.VMInit = onVmInit;
  if (jvmti->SetEventCallbacks(&callbacks, sizeof callbacks) != JVMTI_ERROR_NONE) return JNI_ERR;
  if (jvmti->SetEventNotificationMode(JVMTI_ENABLE, JVMTI_EVENT_VM_INIT, nullptr) != JVMTI_ERROR_NONE) return JNI_ERR;
  return JNI_OK;
}
