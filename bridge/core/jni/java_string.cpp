#include "java_string.h"

#include <cstring>

#include "native_array.h"
#include "utf8.h"

namespace nimbrel {
namespace {

jstring fromStandard(JNIEnv* env, const char* text, std::size_t length) {
  NativeArray<char16_t> units(env, length + 1);
  if (!units) return nullptr;
  const std::size_t count = zentrobe::utf8::toUtf16(text, length, units.get());
  return env->NewString(reinterpret_cast<const jchar*>(units.get()), static_cast<jsize>(count));
}

}  // namespace

jstring newJavaString(JNIEnv* env, const char* text) {
  if (text == nullptr || rejected(env)) return nullptr;
  std::size_t length = std::strlen(text);
  if (zentrobe::utf8::isVmReadable(text, length)) return env->NewStringUTF(text);
  return fromStandard(env, text, length);
}

jstring newJavaString(After from, const char* field, std::size_t fieldSize) {
  if (from.rejected()) return nullptr;
  JNIEnv* env = from.env();
  const zentrobe::utf8::FieldText text = zentrobe::utf8::scanField(field, fieldSize);
  if (text.vmReadable) return env->NewStringUTF(field);
  return fromStandard(env, field, text.length);
}

}  // namespace nimbrel
