#include <errno.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>

#include "command_line.h"
#include "modified_utf8.h"
#include "platform.h"
#include "standard_streams.h"
#include "start.h"

namespace launcher::platform {
namespace {

constexpr int kNoLock = -1;
// How often one place's lock file may be found replaced, by this copy or another, before the start
// goes on without that place. Only a file that others could open is replaced, so the rounds run out
// only while something keeps making such files.
constexpr int kLockRounds = 8;

// A directory that no one but this user can add to or rename in: its owner, and no write bit for
// group or others.
bool isPrivateDirectory(const std::string& path) {
  struct stat status {};
  if (path.empty() || path[0] != '/' || stat(path.c_str(), &status) != 0) return false;
  return S_ISDIR(status.st_mode) && status.st_uid == getuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Where the lock files live, in the order they are taken: the user's runtime directory, then the
// home directory; an empty path where that directory is not the user's own. Both follow from the
// account and from nothing in the environment: a desktop session sets XDG_RUNTIME_DIR and a
// terminal reached by su, ssh or cron often does not, and HOME is whatever the session says, yet
// every copy of the player's game writes the one save folder. logind makes /run/user/<uid>, private
// to the user, for as long as the user has a session; the home directory is the password
// database's.
std::array<std::string, 2> lockFilePaths() {
  const uid_t user = getuid();
  std::array<std::string, 2> paths;
  const std::string runtime = "/run/user/" + std::to_string(user);
  if (isPrivateDirectory(runtime)) paths[0] = runtime + "/zentrobe.lock";
  const passwd* account = getpwuid(user);
  if (account != nullptr && account->pw_dir != nullptr && isPrivateDirectory(account->pw_dir)) {
    paths[1] = std::string(account->pw_dir) + "/.zentrobe.lock";
  }
  return paths;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Puts a new file of the user's alone at PATH in place of FILE, which others could open. Renamed
// over it rather than made private in place: a descriptor that another user opened while the file
// let them keeps working whatever its mode becomes, and flock ignores the mode it was opened with,
// so that user could hold the lock for as long as they liked. False when the file cannot be
// replaced; true too when another copy replaced it first.
bool replaceLockFile(const std::string& path, const struct stat& file) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());  // 0600
  if (fd < 0) return false;
  close(fd);
  // Only FILE is replaced: a copy that found the same file and replaced it first may hold a lock on
  // its replacement already. (What is left between this look and the rename is the subject of
  // takeInstanceLock's comment.)
  struct stat named {};
  const bool stillThere = lstat(path.c_str(), &named) == 0 && sameFile(named, file);
  if (stillThere && rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return !stillThere;
}

struct FileLock {
  int fd = kNoLock;
  bool heldByAnotherCopy = false;
};

// The lock on the file at PATH: never on a link, on anything but a plain file, on a file of
// another user's or on one that others could open; and only once the path is seen to name the file
// locked, for a file locked as another copy renamed its replacement over the path is no lock at all.
FileLock lockFile(const std::string& path) {
  for (int round = 0; round < kLockRounds; ++round) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) return {};
    struct stat file {};
    if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != getuid()) {
      close(fd);
      return {};
    }
    if ((file.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
      close(fd);
      if (!replaceLockFile(path, file)) return {};
      continue;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      close(fd);
      return {kNoLock, held};
    }
    struct stat named {};
    if (lstat(path.c_str(), &named) == 0 && sameFile(named, file)) return {fd, false};
    close(fd);
  }
  return {};
}

}  // namespace

// A lock on a file that only this user can open, in each of two directories of the user's own, the
// runtime directory's first; another copy holding either keeps this one out. The kernel drops the
// locks with the last descriptor, so a copy that crashed leaves nothing behind that would keep the
// next start out. (A name in the abstract socket namespace would need no file, but any local user
// could take it first and keep the player's game from starting.)
//
// The home directory's lock is the one that every copy of the player can take: a copy started
// where the runtime directory does not exist (cron, or su while the player has no session) meets
// one started from the desktop there. The runtime directory's comes first because no one else can
// reach its file (logind makes the directory 0700), so it serialises the copies that have it before
// either looks at the home directory's file, which a restore or a sync tool may have left readable
// in a home that others may enter; such a file is replaced. Two copies replacing it at the same
// instant are why a lock counts only once the path is seen to name the file locked: a copy whose
// file another copy's replacement displaced starts again, and locks what the path names now or
// finds it held. What that cannot catch is a copy that found the bad file, then stalled until
// another had replaced it, locked the replacement and checked it, and only then renamed its own
// replacement over the path: both would run. Only copies that the runtime directory's lock does not
// serialise, starting within a few system calls of each other while the file is bad, can meet so.
InstanceLock takeInstanceLock() {
  InstanceLock lock;
  lock.handles = {kNoLock, kNoLock};
  const std::array<std::string, 2> paths = lockFilePaths();
  for (size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].empty()) continue;
    const FileLock file = lockFile(paths[i]);
    if (file.heldByAnotherCopy) {
      releaseInstanceLock(lock);
      lock.handles = {kNoLock, kNoLock};
      lock.heldByAnotherCopy = true;
      return lock;
    }
    lock.handles[i] = file.fd;
  }
  return lock;
}

void releaseInstanceLock(const InstanceLock& lock) {
  for (const std::intptr_t handle : lock.handles) {
    if (handle != kNoLock) close(static_cast<int>(handle));
  }
}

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

}  // namespace launcher::platform

int main(int argc, char** argv) {
  launcher::openClosedStandardStreams();
  return launcher::start(launcher::modifiedUtf8FromUtf8(launcher::joinArguments(argc, argv)));
}
