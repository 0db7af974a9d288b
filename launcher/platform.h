// The operating system as the start needs it: one implementation per system.
//
// The start is written once over these operations. Only the start calls them, on its own thread
// (the process's first), one at a time: none is safe to call from two threads at once, and the
// VM's threads never call them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace launcher::platform {

#ifdef _WIN32
using NativePath = std::wstring;
inline constexpr char kClassPathSeparator = ';';
#else
using NativePath = std::string;
inline constexpr char kClassPathSeparator = ':';
#endif

// The lock that one running copy of the game holds at a time.
// - heldByAnotherCopy is true only where another running copy holds the lock; the start then ends.
// - Each handle is an open system handle or a value that names none (-1 on Linux, 0 on Windows);
//   only the platform file reads them.
// - The system releases every handle when the process ends, however it ends, so a copy that
//   crashed never keeps the next one out.
struct InstanceLock {
  bool heldByAnotherCopy = false;
  // Linux: one locked file in each of two directories. Windows: one mutex, in the first.
  std::array<std::intptr_t, 2> handles{};
};

// Takes the lock. Promises heldByAnotherCopy only where another copy holds it; any other trouble
// (no place for the lock, a file it may not trust) leaves the start to go on without that part of
// the lock.
InstanceLock takeInstanceLock();

// Closes every handle that LOCK holds. Called at most once per lock.
void releaseInstanceLock(const InstanceLock& lock);

// Tells the player why the game does not start, and returns once the player has seen it. TEXT is a
// fixed message; CAUSE is the system's or the VM's reason, empty where it gave none. Linux writes
// both to standard error and, in a session with a display and SDL2, shows them in a window;
// Windows shows TEXT alone in a message box.
void showMessage(const char* text, const std::string& cause);

// The directory of the running program file, whatever directory it was started from; empty when
// the system cannot tell.
NativePath programDirectory();

// Makes DIRECTORY the working directory; false when it cannot.
bool changeDirectory(const NativePath& directory);

// True when the working directory is DIRECTORY itself: the same directory, not merely one of the
// same name. False for an empty DIRECTORY.
bool isWorkingDirectory(const NativePath& directory);

// PATH as bytes that the VM reads back into the same path when it turns option text into a Java
// string; nothing when a character of it has no such form.
std::optional<std::string> asVmOptionText(const NativePath& path);

// Another name that the system keeps for the same directory, in fewer and plainer characters
// (Windows' 8.3 form); empty when it keeps none.
NativePath shortName(const NativePath& directory);

// Removes NAME from the process environment, where the VM created later in this process reads it.
void deleteEnvironmentVariable(const char* name);

// Sees that the VM, once created in this process, can write DIRECTORY's name in the character set
// it gives file names, where the player's locale would leave it unable to; every other locale
// setting stays as the player made it. Does nothing where file names are not bytes (Windows).
void letVmWriteFileName(const NativePath& directory);

// Loads the Java runtime's VM library, shipped in the game's folder PROGRAM_DIRECTORY. Returns a
// handle for findExport, or null with the system's reason in WHY_NOT where it gives one. The
// library stays loaded for the life of the process.
void* loadVmLibrary(const NativePath& programDirectory, std::string& whyNot);

// The exported function NAME of LIBRARY, a handle from loadVmLibrary; null when the library lacks
// it, with the system's reason in WHY_NOT where it gives one.
void* findExport(void* library, const char* name, std::string& whyNot);

}  // namespace launcher::platform
