// A library in the place of the C runtime that a Java runtime ships in its bin folder, beside the
// folder of its VM library.
#include <jni.h>

extern "C" JNIEXPORT int standin_runtime_version() { return 100; }
