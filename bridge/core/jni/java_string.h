// Text from Steamworks to Java. Text the VM can read as it is goes straight to
// NewStringUTF; anything else (characters beyond U+FFFF, ill-formed bytes) is
// decoded as standard UTF-8 so that Java sees the same characters.
#pragma once

#include <jni.h>

#include <cstddef>

#include "errors.h"
#include "local_ref.h"

namespace nimbrel {

// A handler or native that makes several strings makes the later ones after an
// earlier one failed: with the VM's error pending, no JNI call but a release
// may be made, so each gives null at once, and the first error stands.

// A new Java string from NUL-terminated text; null text gives null.
jstring newJavaString(JNIEnv* env, const char* text);

// A new Java string from a fixed character field or buffer: the text up to its
// first NUL, and never past the field's end.
jstring newJavaString(After from, const char* field, std::size_t fieldSize);

// The same, with the size taken from the array itself, and held: a field's
// string goes to a listener or into an array, after which it is given back.
// It has a name of its own: as an overload of the pointer form above it would
// lose to it, and a field that fills its whole size would be read past its end.
template <std::size_t N>
LocalRef<jstring> newJavaStringFromField(After from, const char (&field)[N]) {
  return LocalRef<jstring>(from.env(), newJavaString(from, field, N));
}

// A new Java string from NUL-terminated Steamworks text, held until the native
// stores or returns it. Null text gives null; failed() tells that text there
// was could not be made (the VM's error is pending), so that the native writes
// nothing more: a native makes its string before its other out-values.
class JavaText {
 public:
  JavaText(JNIEnv* env, const char* text)
      : string_(env, newJavaString(env, text)), failed_(text != nullptr && !string_) {}

  bool failed() const { return failed_; }
  jstring get() const { return string_.get(); }
  jstring release() { return string_.release(); }

 private:
  LocalRef<jstring> string_;
  bool failed_;
};

}  // namespace nimbrel
