// Reaching a loaded library's exports by name, as a test names a native to call.
#pragma once

#include <jni.h>

namespace standin::control {

// The function `symbol` of the loaded library `library`, or null.
void* loadedFunction(JNIEnv* env, jstring library, jstring symbol);

}  // namespace standin::control
