// The Java runtime's VM library, found in either layout that a runtime shipped beside the program
// may have.
#include <dlfcn.h>
#include <errno.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform.h"

#ifndef ZENTROBE_JAVA_ARCH
#error "ZENTROBE_JAVA_ARCH: the target's machine as a Java 8 runtime names it (cmake/targets.txt)"
#endif

namespace launcher::platform {
namespace {

// Where runtimes since Java 9 keep the VM library, then where runtimes up to Java 8 do (the only
// ones that take the launcher's options as they stand).
constexpr const char* kVmLibraries[] = {"lib/server/libjvm.so", "lib/" ZENTROBE_JAVA_ARCH "/server/libjvm.so"};

std::string lastLoaderError() {
  const char* const error = dlerror();
  return error == nullptr ? std::string() : std::string(error);
}

}  // namespace

// By full names, built from the program directory: a name without a slash would send dlopen
// through the library search path. Only a missing library sends the search on to the next layout:
// one that is there but does not load (a runtime built for a newer C library, say) is the player's
// runtime, and the loader's reason for it is the one to give.
void* loadVmLibrary(const NativePath& programDirectory, std::string& whyNot) {
  if (programDirectory.empty()) return nullptr;
  whyNot.clear();
  for (const char* place : kVmLibraries) {
    const std::string path = programDirectory + "/" + place;
    if (access(path.c_str(), F_OK) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
      whyNot += (whyNot.empty() ? "" : "; ") + path + ": " + std::strerror(errno);
      continue;
    }
    void* const library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) whyNot = lastLoaderError();
    return library;
  }
  return nullptr;
}

void* findExport(void* library, const char* name, std::string& whyNot) {
  dlerror();
  void* const function = dlsym(library, name);
  if (function == nullptr) whyNot = lastLoaderError();
  return function;
}

}  // namespace launcher::platform
