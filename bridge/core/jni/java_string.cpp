/*
 * Builds Java strings from Steamworks text: straight through NewStringUTF when the VM reads the
 * bytes as they are, otherwise decoded to UTF-16 in a bridge buffer and passed to NewString.
 */
#include "java_string.h"

#include <cstring>

#include "native_array.h"
#include "utf8.h"

namespace nimbrel {
namespace {

// NewStringUTF and NewString give null only with OutOfMemoryError pending.
jstring made(Guard& guard, jstring string) {
  if (string == nullptr) guard.failed();
  return string;
}

jstring fromStandard(Guard& guard, const char* text, std::size_t length) {
  NativeArray<char16_t> units(guard, length + 1);
  if (!units) return nullptr;
  // Only the units written are passed to NewString, not the spare zeroed slot.
  const std::size_t count = zentrobe::utf8::toUtf16(text, length, units.get());
  return made(guard, guard.env()->NewString(reinterpret_cast<const jchar*>(units.get()), static_cast<jsize>(count)));
}

}  // namespace

jstring newJavaString(Guard& guard, const char* text) {
  // Null text gives null without touching the guard; a prior rejection gives null so that no JNI
  // call follows the pending error.
  if (text == nullptr || guard.rejected()) return nullptr;
  std::size_t length = std::strlen(text);
  if (zentrobe::utf8::isVmReadable(text, length)) return made(guard, guard.env()->NewStringUTF(text));
  return fromStandard(guard, text, length);
}

jstring newJavaString(Guard& guard, const char* field, std::size_t fieldSize) {
  if (guard.rejected()) return nullptr;
  const zentrobe::utf8::FieldText text = zentrobe::utf8::scanField(field, fieldSize);
  if (text.vmReadable) return made(guard, guard.env()->NewStringUTF(field));
  return fromStandard(guard, field, text.length);
}

}  // namespace nimbrel
