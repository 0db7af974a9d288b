// Preloaded into a launcher under test (LD_PRELOAD) to play the other copy in a race over the lock
// file that no timing can force: at the launcher's first call of one function on the lock file, a
// file that the test made and holds locked comes to be named by the lock path, as when another copy
// renames its replacement there at that instant; then the call goes on as it would have.
//
//   ZENTROBE_RACE_AT    mkstemp: at the making of the temporary file that replaces the lock file
//                       flock: at the locking of the lock file
//   ZENTROBE_RACE_PATH  the lock path
//   ZENTROBE_RACE_FILE  the file that the path is to name
//   ZENTROBE_RACE_BY    rename (the default): the file is renamed over the path, in its directory
//                       bind: the file is bound over the path (mount --bind), from any file system;
//                       the process needs the power to mount
//
// Without ZENTROBE_RACE_AT every call goes straight through. A race that fails ends the process
// with 99 and a message, so that a case cannot pass without its race.
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstring>

namespace {

bool raced = false;

const char* setting(const char* name) {
  const char* value = getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// True once, at the first call of FUNCTION for which IS_THE_LOCK_FILE holds.
template <class Test>
bool raceDue(const char* function, Test isTheLockFile) {
  const char* at = setting("ZENTROBE_RACE_AT");
  const char* path = setting("ZENTROBE_RACE_PATH");
  return !raced && at != nullptr && path != nullptr && std::strcmp(at, function) == 0 && isTheLockFile(path);
}

void race() {
  raced = true;
  const char* path = setting("ZENTROBE_RACE_PATH");
  const char* file = setting("ZENTROBE_RACE_FILE");
  const char* by = setting("ZENTROBE_RACE_BY");
  const bool bind = by != nullptr && std::strcmp(by, "bind") == 0;
  if (file == nullptr || (bind ? mount(file, path, nullptr, MS_BIND, nullptr) : rename(file, path)) != 0) {
    fprintf(stderr, "lock race: cannot put %s at %s\n", file != nullptr ? file : "(no file)", path);
    exit(99);
  }
}

// The launcher's template for a replacement of the lock file: the lock path, a dot and six X.
bool isLockTemplate(const char* path, const char* name) {
  const size_t length = std::strlen(path);
  return std::strncmp(name, path, length) == 0 && std::strcmp(name + length, ".XXXXXX") == 0;
}

template <class Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

#define INTERPOSED extern "C" __attribute__((visibility("default")))

INTERPOSED int mkstemp(char* name) {
  if (raceDue("mkstemp", [name](const char* path) { return isLockTemplate(path, name); })) race();
  return next<int (*)(char*)>("mkstemp")(name);
}

INTERPOSED int mkstemp64(char* name) {
  if (raceDue("mkstemp", [name](const char* path) { return isLockTemplate(path, name); })) race();
  return next<int (*)(char*)>("mkstemp64")(name);
}

INTERPOSED int flock(int fd, int operation) noexcept {
  const auto isLockFile = [fd](const char* path) {
    struct stat locked {}, named {};
    return fstat(fd, &locked) == 0 && lstat(path, &named) == 0 && locked.st_dev == named.st_dev &&
           locked.st_ino == named.st_ino;
  };
  if (raceDue("flock", isLockFile)) race();
  return next<int (*)(int, int)>("flock")(fd, operation);
}
