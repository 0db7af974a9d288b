// Text from Steamworks to Java. Text the VM can read as it is goes straight to
// NewStringUTF; anything else (characters beyond U+FFFF, ill-formed bytes) is
// decoded as standard UTF-8 so that Java sees the same characters.
#pragma once

#include <jni.h>

#include <cstddef>

#include "guard.h"
#include "local_ref.h"

namespace nimbrel {

// A handler or native that makes several strings makes the later ones after an
// earlier one failed: with the VM's error pending, no JNI call but a release
// may be made, so each gives null at once, and the first error stands. A
// string that cannot be made is reported to the guard, so that the native
// asks its guard, not the VM, whether to write its other out-values.

// A new Java string from NUL-terminated text; null text gives null.
jstring newJavaString(Guard& guard, const char* text);

// A new Java string from a fixed character field or buffer: the text up to its
// first NUL, and never past the field's end.
jstring newJavaString(Guard& guard, const char* field, std::size_t fieldSize);

// The same, with the size taken from the array itself, and held: a field's
// string goes to a listener or into an array, after which it is given back.
// It has a name of its own: as an overload of the pointer form above it would
// lose to it, and a field that fills its whole size would be read past its end.
template <std::size_t N>
LocalRef<jstring> newJavaStringFromField(Guard& guard, const char (&field)[N]) {
  return LocalRef<jstring>(guard.env(), newJavaString(guard, field, N));
}

}  // namespace nimbrel
