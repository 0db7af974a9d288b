// Reaching a loaded library's exports by name, as a test names a native to call.
#pragma once

#include <jni.h>

#include <string>

namespace standin::control {

// The function `symbol` of the loaded library `library`, or null: null too when the library is
// not loaded, since nothing here loads one.
void* loadedFunction(const std::string& library, const std::string& symbol);
void* loadedFunction(JNIEnv* env, jstring library, jstring symbol);

}  // namespace standin::control
