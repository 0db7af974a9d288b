// The start over a fake operating system: a program directory that the fake can make unreadable to
// the VM, a short name that it may or may not keep, a directory change that may fail (with the
// working directory already the program directory, or elsewhere), and a VM library whose
// JNI_CreateJavaVM records the options it is given and refuses to create a VM. What the library
// path option becomes, and whether the start gets as far as the VM, shows in what the fake saw.
#include <gtest/gtest.h>
#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "platform.h"
#include "start.h"
#include "vm_options.h"

namespace launcher {
namespace {

// What the fake system holds for one start, and what it saw.
struct FakeSystem {
  platform::NativePath directory;
  platform::NativePath shortName;    // empty: the volume keeps no short names
  std::string unreadableCharacters;  // the VM cannot read a path holding any of these
  bool directoryChangeWorks = true;
  bool alreadyThere = false;  // the working directory is the program directory from the start

  std::vector<std::string> calls;
  std::vector<std::string> messages;
  std::optional<std::string> libraryPathOption;
};
FakeSystem fake;

int fakeLibrary;

jint JNICALL refusingCreateJavaVm(JavaVM**, void**, void* argumentRecord) {
  const auto* arguments = static_cast<const JavaVMInitArgs*>(argumentRecord);
  fake.calls.push_back("JNI_CreateJavaVM");
  // The library path option comes last, after every fixed one.
  const size_t fixedOptions = fixedVmOptions(platform::kClassPathSeparator).size();
  if (static_cast<size_t>(arguments->nOptions) == fixedOptions + 1) {
    fake.libraryPathOption = arguments->options[fixedOptions].optionString;
  }
  return JNI_ERR;
}

}  // namespace

namespace platform {

InstanceLock takeInstanceLock() { return {}; }
void releaseInstanceLock(const InstanceLock&) {}
void showMessage(const char* text, const std::string& cause) {
  fake.messages.push_back(cause.empty() ? text : std::string(text) + " | " + cause);
}
NativePath programDirectory() { return fake.directory; }

bool changeDirectory(const NativePath& directory) {
  fake.calls.push_back("changeDirectory " + directory);
  return fake.directoryChangeWorks;
}

bool isWorkingDirectory(const NativePath& directory) {
  fake.calls.push_back("isWorkingDirectory " + directory);
  return fake.alreadyThere;
}

std::optional<std::string> asVmOptionText(const NativePath& path) {
  fake.calls.push_back("asVmOptionText " + path);
  if (path.find_first_of(fake.unreadableCharacters) != std::string::npos) return std::nullopt;
  return "bytes of " + path;
}

NativePath shortName(const NativePath& directory) {
  fake.calls.push_back("shortName " + directory);
  return fake.shortName;
}

void deleteEnvironmentVariable(const char*) {}

void letVmWriteFileName(const NativePath& directory) { fake.calls.push_back("letVmWriteFileName " + directory); }

void* loadVmLibrary(const NativePath&, std::string&) {
  fake.calls.push_back("loadVmLibrary");
  return &fakeLibrary;
}

void* findExport(void* library, const char* name, std::string&) {
  const bool createExport = library == &fakeLibrary && std::string(name) == "JNI_CreateJavaVM";
  return createExport ? reinterpret_cast<void*>(&refusingCreateJavaVm) : nullptr;
}

}  // namespace platform

namespace {

constexpr const char* kDirectory = "/games/\xd0\x98\xd0\xb3\xd1\x80\xd1\x8b/Zentrobe";  // "Игры"
constexpr const char* kShortName = "/games/IGRY~1/ZENTRO~1";
constexpr const char* kCyrillic = "\xd0\xd1";  // lead bytes of the Cyrillic letters above
constexpr const char* kNoWorkingDirectory = "Failed to change working directory.";
constexpr const char* kNoVmRefused = "Failed to create Java virtual machine. | JNI_CreateJavaVM returned -1, JNI_ERR";

// Where the start runs: the program directory entered, or not entered while the working directory
// already is it, or not entered from anywhere else.
enum class Where { entered, alreadyThere, elsewhere };

struct LibraryPathCase {
  const char* name;
  const char* shortName;
  const char* unreadable;
  Where where;
  // How many of the steps the directory as it stands, its short name, the short name as it stands
  // were taken, and what the library path option names the directory by.
  size_t stepsTaken;
  std::string directoryText;
};

const std::string kDirectoryText = std::string("bytes of ") + kDirectory;
const std::string kShortNameText = std::string("bytes of ") + kShortName;
constexpr const char* kUnreadableShortName = "/games/\xd0\x98~1/ZENTRO~1";

// The directory as it stands, then its short name, then "." (the working directory): each only when
// the one before fails.
const LibraryPathCase kLibraryPathCases[] = {
    {"readable as it stands", kShortName, "", Where::entered, 1, kDirectoryText},
    {"readable as it stands, not entered but already there", kShortName, "", Where::alreadyThere, 1, kDirectoryText},
    {"by its short name", kShortName, kCyrillic, Where::entered, 3, kShortNameText},
    {"no short name: the working directory", "", kCyrillic, Where::entered, 2, "."},
    {"an unreadable short name: the working directory", kUnreadableShortName, kCyrillic, Where::entered, 3, "."},
    {"no short name, not entered but already there", "", kCyrillic, Where::alreadyThere, 2, "."},
};

TEST(LibraryPathOption, TriesEachFormOfTheDirectoryInTurn) {
  for (const LibraryPathCase& c : kLibraryPathCases) {
    fake = FakeSystem{};
    fake.directory = kDirectory;
    fake.shortName = c.shortName;
    fake.unreadableCharacters = c.unreadable;
    fake.directoryChangeWorks = c.where == Where::entered;
    fake.alreadyThere = c.where == Where::alreadyThere;

    const int exitCode = start("line");

    const std::string steps[] = {std::string("asVmOptionText ") + kDirectory, std::string("shortName ") + kDirectory,
                                 std::string("asVmOptionText ") + c.shortName};
    std::vector<std::string> expectedCalls{std::string("changeDirectory ") + kDirectory};
    if (c.where != Where::entered) expectedCalls.push_back(std::string("isWorkingDirectory ") + kDirectory);
    expectedCalls.insert(expectedCalls.end(), steps, steps + c.stepsTaken);
    expectedCalls.insert(expectedCalls.end(),
                         {std::string("letVmWriteFileName ") + kDirectory, "loadVmLibrary", "JNI_CreateJavaVM"});
    EXPECT_EQ(exitCode, 2) << c.name;
    EXPECT_EQ(fake.libraryPathOption, "-Dorg.lwjgl.librarypath=" + c.directoryText) << c.name;
    EXPECT_EQ(fake.calls, expectedCalls) << c.name;
    EXPECT_EQ(fake.messages, std::vector<std::string>{kNoVmRefused}) << c.name;
  }
}

// Nothing is loaded from wherever the program was started: a program directory that cannot be
// entered, from elsewhere, or that the system cannot tell, ends the start before the VM.
TEST(WorkingDirectory, OutsideTheProgramDirectoryTheStartEnds) {
  struct Case {
    const char* name;
    platform::NativePath directory;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"cannot be entered, started elsewhere", kDirectory,
       {std::string("changeDirectory ") + kDirectory, std::string("isWorkingDirectory ") + kDirectory}},
      {"the system cannot tell the program directory", "", {}},
  };
  for (const Case& c : cases) {
    fake = FakeSystem{};
    fake.directory = c.directory;
    fake.directoryChangeWorks = false;
    EXPECT_EQ(start("line"), 8) << c.name;
    EXPECT_EQ(fake.calls, c.calls) << c.name;
    EXPECT_EQ(fake.messages, std::vector<std::string>{kNoWorkingDirectory}) << c.name;
    EXPECT_EQ(fake.libraryPathOption, std::nullopt) << c.name;
  }
}

}  // namespace
}  // namespace launcher
