#include "adapter_record.h"

#include <cstdarg>
#include <cstdio>

#include "../jni/local_ref.h"
#include "adapter_registry.h"
#include "slots.h"

namespace nimbrel {

AdapterRecord::AdapterRecord(JNIEnv* env, jobject listener, const char* classPath) : classPath_(classPath) {
  // The VM first: a failed NewGlobalRef leaves its error pending, and then no JNI call but a
  // release is allowed.
  env->GetJavaVM(&vm_);
  listener_ = env->NewGlobalRef(listener);
}

AdapterRecord::~AdapterRecord() {
  // Through the env of the removing thread: a JNIEnv is valid only on its own thread. A removal
  // has let the listener go already.
  if (listener_ == nullptr) return;
  if (JNIEnv* env = this->env()) env->DeleteGlobalRef(listener_);
}

void AdapterRecord::finishRemoval() {
  for (SlotLink* link = slots_; link != nullptr; link = link->next) {
    if (link->callResult) {
      withdrawCallResult(static_cast<CallResultBase*>(link->slot));
    } else {
      withdrawCallback(link->slot);
    }
  }
  // A creation that failed half-way may have no listener to let go.
  if (JNIEnv* env = listener_ != nullptr ? this->env() : nullptr) {
    env->DeleteGlobalRef(listener_);
    listener_ = nullptr;
  }
  adapters::retire(this);
}

JNIEnv* AdapterRecord::envFromVm() const {
  void* env = nullptr;
  if (vm_ == nullptr || vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

void AdapterRecord::callListener(JNIEnv* env, const char* name, const char* descriptor, ...) const {
  LocalRef<jclass> type(env, env->GetObjectClass(listener_));
  if (!type) {
    std::printf("Can't find the class of object %s!\n", classPath_);
    std::fflush(stdout);
    // As for a missing method below: the VM's error goes with the event.
    env->ExceptionClear();
    return;
  }
  jmethodID method = env->GetMethodID(type.get(), name, descriptor);
  if (method == nullptr) {
    std::printf("Can't find the method %s%s of object %s!\n", name, descriptor, classPath_);
    std::fflush(stdout);
    // The failed lookup's NoSuchMethodError must not stay pending while later
    // events are dispatched, nor reach the code that pumps the events.
    env->ExceptionClear();
    return;
  }
  va_list args;
  va_start(args, descriptor);
  env->CallVoidMethodV(listener_, method, args);
  va_end(args);
  describeAndClear(env);
}

std::size_t AdapterRecord::firstDeclared(JNIEnv* env, std::initializer_list<ListenerMethod> forms) const {
  LocalRef<jclass> type(env, env->GetObjectClass(listener_));
  std::size_t index = 0;
  if (!type) return forms.size();
  for (const ListenerMethod& form : forms) {
    if (env->GetMethodID(type.get(), form.name, form.descriptor) != nullptr) return index;
    env->ExceptionClear();
    ++index;
  }
  return index;
}

void AdapterRecord::ioError(JNIEnv* env, const ListenerMethod& method) const {
  static constexpr ListenerMethod kIoError{"ioError", "(Ljava/lang/String;)V"};
  call(env, kIoError, LocalRef<jstring>(env, env->NewStringUTF(method.name)));
}

}  // namespace nimbrel
