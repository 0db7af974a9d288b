// Linked into a stand-in VM library, makes it import the stand-in runtime library, as jvm.dll
// imports the C runtime: the VM library loads only where the loader finds that runtime.
#include <jni.h>

extern "C" JNIIMPORT int standin_runtime_version();

namespace {
[[maybe_unused]] const int runtimeVersion = standin_runtime_version();
}  // namespace
