// The Linux launcher's entry point, its one-copy lock and its view of the program's directory.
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

// The lock is a flock on a file in each of two directories of the user's own, taken in this order:
// - the runtime directory, /run/user/<uid>: logind makes it 0700 for as long as the user has a
//   session, so no one else can reach its file, and it orders the copies that have it before either
//   looks at the home directory's file;
// - the home directory, as the password database has it: every copy of the player can take this
//   one, so a copy started where no runtime directory exists (cron, or su while the player has no
//   session) still meets one started from the desktop.
// Invariants that hold for every lock this copy keeps:
// - Both places follow from the account, never from the environment (XDG_RUNTIME_DIR, HOME): every
//   copy of the player writes the one save folder, whatever its session says.
// - The file locked is a plain file of this user's that no one else may open: a descriptor another
//   user opened would let them hold the lock for as long as they liked (flock ignores the mode).
//   A file others may open (a restore or a sync tool can leave one) is replaced, never locked.
// - A lock counts only once the path is seen to still name the file locked: a copy whose file was
//   replaced under it locks again.
// - The kernel releases a lock with its last descriptor, so a crashed copy keeps no one out. (A
//   name in the abstract socket namespace would need no file, but any local user could take it
//   first.)
// Known gap: a copy that found a file others may open, then stalled while another copy replaced it,
// locked the replacement and checked it, and only then renamed its own replacement over the path,
// runs beside that copy. Only copies that the runtime directory does not order, starting within a
// few system calls of each other while such a file is there, can meet so.
constexpr int kNoLock = -1;
// How often one place's lock file may be found replaced, by this copy or another, before the start
// goes on without that place. Only a file that others could open is replaced, so the rounds run out
// only while something keeps making such files.
constexpr int kLockRounds = 8;

// True for an absolute path to a directory that no one but this user can add to or rename in: its
// owner, with no write bit for group or others.
bool isPrivateDirectory(const std::string& path) {
  struct stat status {};
  if (path.empty() || path[0] != '/' || stat(path.c_str(), &status) != 0) return false;
  return S_ISDIR(status.st_mode) && status.st_uid == getuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The lock files' paths in the order they are taken, runtime directory first; an empty path where
// that directory is missing or not private to the user.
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

// Puts a new file that only this user can open at PATH in place of FILE, which others could open.
// True once PATH no longer names FILE (this copy or another replaced it); false when it cannot be
// replaced. Renamed over it rather than made private in place, as a descriptor that another user
// already holds keeps working whatever mode the file gets.
bool replaceLockFile(const std::string& path, const struct stat& file) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());  // 0600
  if (fd < 0) return false;
  close(fd);
  // Only FILE is replaced: a copy that found the same file and replaced it first may hold a lock on
  // its replacement already. (The moment between this look and the rename is the known gap above.)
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

// Locks the file at PATH, making it where it is missing. Promises an open descriptor holding the
// lock, or heldByAnotherCopy where another copy holds it, or neither where this place cannot be
// trusted or used (a link, no plain file, another user's file, a file replaced too often).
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

// Another copy holding either place keeps this one out; the places this copy locked are let go
// again then. A place that cannot be used is left out.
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

// The kernel's link to the program file, so neither argv[0] nor the working directory matters.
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

// The standard streams come first: the lock files are the first files the launcher opens.
int main(int argc, char** argv) {
  launcher::openClosedStandardStreams();
  return launcher::start(launcher::modifiedUtf8FromUtf8(launcher::joinArguments(argc, argv)));
}
