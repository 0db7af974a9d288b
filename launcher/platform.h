// What the start needs of the operating system. One implementation per system: the start itself is
// written once over these operations.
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

// The lock that only one running copy of the game holds; the system releases it when the process
// ends, however it ends.
struct InstanceLock {
  bool heldByAnotherCopy = false;
  // The system's own handles, meaningful only to the platform file: Linux locks a file in each of
  // two directories, Windows holds one mutex.
  std::array<std::intptr_t, 2> handles{};
};

// Takes the lock. Any trouble other than another copy holding it lets the start go on without it.
InstanceLock takeInstanceLock();
void releaseInstanceLock(const InstanceLock& lock);

// Shows a failure to the player and returns once the player has seen it. CAUSE is what the system
// or the VM gave as the reason, empty where it gave none; Windows shows the text alone.
void showMessage(const char* text, const std::string& cause);

// The directory of the running program file; empty when the system cannot tell.
NativePath programDirectory();

bool changeDirectory(const NativePath& directory);

// True when the working directory is DIRECTORY itself: the same directory, not merely one of the
// same name.
bool isWorkingDirectory(const NativePath& directory);

// The path as bytes that the VM reads back into the same path when it turns option text into a
// Java string; nothing when a character of it has no such form.
std::optional<std::string> asVmOptionText(const NativePath& path);

// Another name that the system keeps for the same directory, in fewer and plainer characters
// (Windows' 8.3 form); empty when it keeps none.
NativePath shortName(const NativePath& directory);

void deleteEnvironmentVariable(const char* name);

// Sees that the VM, once created in this process, can write DIRECTORY's name in the character set
// it gives file names, where the player's settings would leave it unable to; nothing else of the
// player's settings changes. Nothing to do where file names are not bytes (Windows).
void letVmWriteFileName(const NativePath& directory);

// The Java runtime's VM library, shipped beside the program; null when it cannot be loaded, with
// the system's reason in WHY_NOT where it gives one.
void* loadVmLibrary(const NativePath& programDirectory, std::string& whyNot);

// An exported function of a loaded library; null when the library lacks it, with the reason in
// WHY_NOT where the system gives one.
void* findExport(void* library, const char* name, std::string& whyNot);

}  // namespace launcher::platform
