// The Windows launcher's entry point and its operating system, as platform.h describes it.
#include <windows.h>

#include <direct.h>
#include <shlwapi.h>

#include <cwchar>

#include "command_line.h"
#include "modified_utf8.h"
#include "platform.h"
#include "start.h"

namespace launcher::platform {
namespace {

constexpr const char* kCaption = "Zentrobe";
constexpr const wchar_t* kLockName = L"Zentrobe";
// Relative: the loader looks in the program's directory before any other.
constexpr const char* kVmLibrary = "bin\\server\\jvm.dll";
// The Java runtime's own folder of libraries, which the VM library imports from.
constexpr const wchar_t* kRuntimeFolder = L"bin";

// The VM turns option text into Java strings through the ANSI code page; a character that page
// cannot hold would reach Java as another character or as '?'.
std::optional<std::string> inAnsiCodePage(const std::wstring& text) {
  if (text.empty()) return std::string();
  const bool utf8 = GetACP() == CP_UTF8;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefaultCharacter = FALSE;
  BOOL* const substitutions = utf8 ? nullptr : &usedDefaultCharacter;
  const int wideLength = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_ACP, flags, text.data(), wideLength, nullptr, 0, nullptr, substitutions);
  if (length <= 0 || usedDefaultCharacter) return std::nullopt;
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, flags, text.data(), wideLength, bytes.data(), length, nullptr, substitutions);
  if (usedDefaultCharacter) return std::nullopt;
  return bytes;
}

}  // namespace

// A mutex named without a prefix lives in the logon session's namespace: one copy per session.
InstanceLock takeInstanceLock() {
  SetLastError(ERROR_SUCCESS);
  const HANDLE mutex = CreateMutexW(nullptr, TRUE, kLockName);
  InstanceLock lock;
  lock.heldByAnotherCopy = GetLastError() == ERROR_ALREADY_EXISTS;
  lock.handles[0] = reinterpret_cast<std::intptr_t>(mutex);
  return lock;
}

void releaseInstanceLock(const InstanceLock& lock) {
  if (lock.handles[0] != 0) CloseHandle(reinterpret_cast<HANDLE>(lock.handles[0]));
}

void showMessage(const char* text, const std::string&) { MessageBoxA(nullptr, text, kCaption, MB_OK); }

// No MAX_PATH limit: the buffer grows until the whole path fits.
NativePath programDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) break;
    path.resize(path.size() * 2);
  }
  PathRemoveFileSpecW(path.data());
  path.resize(std::wcslen(path.c_str()));
  return path;
}

bool changeDirectory(const NativePath& directory) { return _wchdir(directory.c_str()) == 0; }

namespace {

// The volume and file index that name a directory, whatever path leads to it; false when it cannot
// be opened.
bool directoryIdentity(const wchar_t* path, BY_HANDLE_FILE_INFORMATION& identity) {
  const HANDLE handle = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(handle, &identity) != FALSE;
  CloseHandle(handle);
  return known;
}

}  // namespace

bool isWorkingDirectory(const NativePath& directory) {
  BY_HANDLE_FILE_INFORMATION working{}, named{};
  if (directory.empty() || !directoryIdentity(L".", working) || !directoryIdentity(directory.c_str(), named)) {
    return false;
  }
  return working.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
         working.nFileIndexHigh == named.nFileIndexHigh && working.nFileIndexLow == named.nFileIndexLow;
}

std::optional<std::string> asVmOptionText(const NativePath& path) { return inAnsiCodePage(path); }

// The 8.3 form names the same directory in ASCII, where the volume keeps one: system drives do,
// other drives of Windows 10 and later often do not.
NativePath shortName(const NativePath& directory) {
  const DWORD size = GetShortPathNameW(directory.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring shortPath(size, L'\0');
  const DWORD length = GetShortPathNameW(directory.c_str(), shortPath.data(), size);
  if (length == 0 || length >= size) return {};
  shortPath.resize(length);
  return shortPath;
}

void deleteEnvironmentVariable(const char* name) { SetEnvironmentVariableA(name, nullptr); }

// The VM takes file names as UTF-16, whatever the player's code page.
void letVmWriteFileName(const NativePath&) {}

// jvm.dll imports the C runtime that the Java runtime ships in its bin folder, where the loader
// does not look on its own; the folder stays on the search path for the libraries that the VM
// loads later. The VM library itself is still loaded by its relative name. A folder of MAX_PATH
// characters or more is left off: a loader without long paths cannot search it, and wine's then
// misses even the VM library.
void* loadVmLibrary(const NativePath& programDirectory, std::string&) {
  const std::wstring runtimeFolder = programDirectory + L"\\" + kRuntimeFolder;
  if (!programDirectory.empty() && runtimeFolder.size() < MAX_PATH) SetDllDirectoryW(runtimeFolder.c_str());
  return LoadLibraryA(kVmLibrary);
}

void* findExport(void* library, const char* name, std::string&) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

}  // namespace launcher::platform

// The command line comes from its wide form: the narrow one that WinMain is given has already lost
// every character outside the ANSI code page.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const wchar_t* const commandLine = GetCommandLineW();
  const std::u16string wide(commandLine, commandLine + std::wcslen(commandLine));
  return launcher::start(launcher::modifiedUtf8FromUtf16(launcher::argumentPart(wide)));
}
