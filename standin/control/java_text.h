// Text between Java and the natives of net.quorlen.standin.StandIn, which most of them pass.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace standin::control {

// The characters of a Java string in modified UTF-8, copied; empty, with the VM's error pending,
// when it could not give them.
std::string utf(JNIEnv* env, jstring text);

// Lines of ASCII (the log and the traces are) as a Java String[].
jobjectArray toJava(JNIEnv* env, const std::vector<std::string>& lines);

}  // namespace standin::control
