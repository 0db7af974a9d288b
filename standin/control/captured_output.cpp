// The natives of net.quorlen.standin.StandIn that capture what native code
// prints to standard output.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "net_quorlen_standin_StandIn.h"

namespace {

int capturedFd = -1;
int savedStdout = -1;
std::FILE* captureFile = nullptr;

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_net_quorlen_standin_StandIn_beginStdoutCapture(JNIEnv*, jclass) {
  std::fflush(stdout);
  captureFile = std::tmpfile();
  savedStdout = dup(STDOUT_FILENO);
  capturedFd = fileno(captureFile);
  dup2(capturedFd, STDOUT_FILENO);
}

JNIEXPORT jstring JNICALL Java_net_quorlen_standin_StandIn_endStdoutCapture(JNIEnv* env, jclass) {
  std::fflush(stdout);
  dup2(savedStdout, STDOUT_FILENO);
  close(savedStdout);
  std::string text;
  std::rewind(captureFile);
  char chunk[4096];
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, captureFile)) text.append(chunk, n);
  std::fclose(captureFile);
  captureFile = nullptr;
  // Pass it on, so the run's own output (where JNI warnings are looked for) is complete.
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return env->NewStringUTF(text.c_str());
}

}  // extern "C"
