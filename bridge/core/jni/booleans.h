// Booleans crossing the boundary: only JNI_TRUE counts as true going in, and
// only 0 or 1 ever goes out, whatever byte Steamworks used.
#pragma once

#include <jni.h>

#include "steamworks/steam_types.h"

namespace nimbrel {

inline bool fromJBoolean(jboolean value) {
  return value == JNI_TRUE;
}

// A Steamworks bool (a result, an out-value or a flag of a structure): any
// non-zero byte is true.
inline jboolean toJBoolean(SteamBool value) {
  return value != 0 ? JNI_TRUE : JNI_FALSE;
}

}  // namespace nimbrel
