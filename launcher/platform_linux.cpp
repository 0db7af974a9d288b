#include <dlfcn.h>
#include <errno.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "command_line.h"
#include "modified_utf8.h"
#include "platform.h"
#include "start.h"

namespace launcher::platform {
namespace {

constexpr const char* kCaption = "Zentrobe";
// The layout of a Java runtime shipped beside the program.
constexpr const char* kVmLibrary = "lib/server/libjvm.so";
constexpr int kNoLock = -1;

}  // namespace

namespace {

// A directory that no one but this user can add to or rename in: its owner, and no write bit for
// group or others.
bool isPrivateDirectory(const char* path) {
  struct stat status {};
  if (path == nullptr || path[0] != '/' || stat(path, &status) != 0) return false;
  return S_ISDIR(status.st_mode) && status.st_uid == getuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Where the lock file lives: the user's runtime directory, else the home directory; nothing when
// neither is the user's own.
std::string lockFilePath() {
  if (const char* runtime = getenv("XDG_RUNTIME_DIR"); isPrivateDirectory(runtime)) {
    return std::string(runtime) + "/zentrobe.lock";
  }
  const char* home = getenv("HOME");
  if (!isPrivateDirectory(home)) {
    const passwd* user = getpwuid(getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (isPrivateDirectory(home)) return std::string(home) + "/.zentrobe.lock";
  return {};
}

}  // namespace

// A lock on a file that only this user can open: in a directory of the user's own, made readable
// and writable by the user alone, and refused unless it is a plain file of the user's. The kernel
// drops the lock with the last descriptor, so a copy that crashed leaves nothing behind that would
// keep the next start out. (A name in the abstract socket namespace would need no file, but any
// local user could take it first and keep the player's game from starting.)
InstanceLock takeInstanceLock() {
  InstanceLock lock;
  lock.handle = kNoLock;
  const std::string path = lockFilePath();
  if (path.empty()) return lock;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
  if (fd < 0) return lock;
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != getuid()) {
    close(fd);
    return lock;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    lock.heldByAnotherCopy = errno == EWOULDBLOCK;
    close(fd);
    return lock;
  }
  lock.handle = fd;
  return lock;
}

void releaseInstanceLock(const InstanceLock& lock) {
  if (lock.handle != kNoLock) close(static_cast<int>(lock.handle));
}

void showMessage(const char* text) { fprintf(stderr, "%s: %s\n", kCaption, text); }

NativePath programDirectory() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (static_cast<size_t>(length) < path.size()) {
      path.resize(static_cast<size_t>(length));
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  path.resize(slash == 0 ? 1 : slash);
  return path;
}

bool changeDirectory(const NativePath& directory) { return chdir(directory.c_str()) == 0; }

bool isWorkingDirectory(const NativePath& directory) {
  struct stat working {}, named {};
  if (directory.empty() || stat(".", &working) != 0 || stat(directory.c_str(), &named) != 0) return false;
  return working.st_dev == named.st_dev && working.st_ino == named.st_ino;
}

// File names are bytes here, and the VM reads them back with the same system encoding.
std::optional<std::string> asVmOptionText(const NativePath& path) { return path; }

NativePath shortName(const NativePath&) { return {}; }

void deleteEnvironmentVariable(const char* name) { unsetenv(name); }

// By its full name, built from the program directory: a name without a slash would send dlopen
// through the library search path.
void* loadVmLibrary(const NativePath& programDirectory) {
  if (programDirectory.empty()) return nullptr;
  const std::string path = programDirectory + "/" + kVmLibrary;
  return dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
}

void* findExport(void* library, const char* name) { return dlsym(library, name); }

}  // namespace launcher::platform

int main(int argc, char** argv) {
  return launcher::start(launcher::modifiedUtf8FromUtf8(launcher::joinArguments(argc, argv)));
}
