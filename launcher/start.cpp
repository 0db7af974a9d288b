// The start of the game, written once over the operating system of platform.h.
#include "start.h"

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "platform.h"
#include "vm_options.h"

namespace launcher {
namespace {

struct Failure {
  int exitCode;
  const char* message;
};

// Every way the start can stop before the game runs, with what the player is told.
constexpr Failure kNoVmLibrary{1, "Failed to load Java dll."};
constexpr Failure kNoVm{2, "Failed to create Java virtual machine."};
constexpr Failure kNoMainClass{3, "Failed to find the main class."};
constexpr Failure kNoMainMethod{4, "Failed to find the main method."};
constexpr Failure kAlreadyRunning{6, "Zentrobe is already running."};
constexpr Failure kNoWorkingDirectory{8, "Failed to change working directory."};

constexpr int kSuccess = 0;
constexpr int kExceptionInMain = 5;

constexpr const char* kMainClass = "net/quorlen/applet/Launcher";
constexpr const char* kMainMethod = "main";
constexpr const char* kMainDescriptor = "([Ljava/lang/String;)V";
constexpr const char* kStringClass = "java/lang/String";
constexpr const char* kCreateVmExport = "JNI_CreateJavaVM";
// The VM reads this variable's options after the launcher's, so they would override the launcher's
// own. (JAVA_TOOL_OPTIONS stays: the VM reads it before the launcher's options, which so still
// stand, and runtimes after Java 8 need it to accept two of them.)
constexpr const char* kClearedEnvironmentVariable = "_JAVA_OPTIONS";

using CreateJavaVm = jint(JNICALL*)(JavaVM**, void**, void*);

int fail(const Failure& failure, const std::string& cause = {}) {
  platform::showMessage(failure.message, cause);
  return failure.exitCode;
}

// JNI_CreateJavaVM's result as the player reads it: the code, and its name where JNI gives one.
std::string creationFailure(jint code) {
  std::string text = "JNI_CreateJavaVM returned " + std::to_string(code);
  switch (code) {
    case JNI_ERR: return text + ", JNI_ERR";
    case JNI_EDETACHED: return text + ", JNI_EDETACHED";
    case JNI_EVERSION: return text + ", JNI_EVERSION";
    case JNI_ENOMEM: return text + ", JNI_ENOMEM";
    case JNI_EEXIST: return text + ", JNI_EEXIST";
    case JNI_EINVAL: return text + ", JNI_EINVAL";
    default: return text;
  }
}

// The program directory as the library path option carries it: as it stands where the VM can read
// it back, else by its short name, else as the working directory, which it is by then.
std::string directoryForVm(const platform::NativePath& directory) {
  if (std::optional<std::string> text = platform::asVmOptionText(directory)) return *text;
  const platform::NativePath shortDirectory = platform::shortName(directory);
  if (!shortDirectory.empty()) {
    if (std::optional<std::string> text = platform::asVmOptionText(shortDirectory)) return *text;
  }
  return ".";
}

}  // namespace

// Early exits leave the lock and a created VM to the end of the process, which releases both.
// Each failure is shown through platform::showMessage before its code is returned.
int start(const std::string& commandLine) {
  // 1. One copy only: every copy of the player's game writes the one save folder.
  const platform::InstanceLock lock = platform::takeInstanceLock();
  if (lock.heldByAnotherCopy) return fail(kAlreadyRunning);

  // 2. The fixed options. The strings live until the VM is gone, as the VM may keep pointers to
  // them.
  std::vector<std::string> optionTexts = fixedVmOptions(platform::kClassPathSeparator);

  // 3. The program directory.
  const platform::NativePath directory = platform::programDirectory();

  // 4. The relative names of the class path resolve against it. Where it is unknown or cannot be
  // entered, the start goes on only from within it: anywhere else the archives would come from
  // wherever the program was started.
  const bool inProgramDirectory =
      !directory.empty() && (platform::changeDirectory(directory) || platform::isWorkingDirectory(directory));
  if (!inProgramDirectory) return fail(kNoWorkingDirectory);

  // 5. The library path option, last.
  optionTexts.push_back(libraryPathOption(directoryForVm(directory)));

  // 6. No variable of the player's overrides the launcher's options; the player's locale is not to
  // keep the VM from naming the files of the class path.
  platform::deleteEnvironmentVariable(kClearedEnvironmentVariable);
  platform::letVmWriteFileName(directory);

  // 7. The VM library.
  std::string whyNot;
  void* const vmLibrary = platform::loadVmLibrary(directory, whyNot);
  if (vmLibrary == nullptr) return fail(kNoVmLibrary, whyNot);

  // 8. The creation arguments. An option the VM does not know fails the creation, unless the
  // player's JAVA_TOOL_OPTIONS holds -XX:+IgnoreUnrecognizedVMOptions.
  std::vector<JavaVMOption> options;
  for (std::string& text : optionTexts) options.push_back(JavaVMOption{text.data(), nullptr});
  JavaVMInitArgs arguments{};
  arguments.version = JNI_VERSION_1_6;
  arguments.nOptions = static_cast<jint>(options.size());
  arguments.options = options.data();
  arguments.ignoreUnrecognized = JNI_FALSE;

  // 9. The VM, in this process, on this thread. A library without the entry is no VM library.
  const auto createJavaVm =
      reinterpret_cast<CreateJavaVm>(platform::findExport(vmLibrary, kCreateVmExport, whyNot));
  if (createJavaVm == nullptr) return fail(kNoVmLibrary, whyNot);
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  const jint created = createJavaVm(&vm, reinterpret_cast<void**>(&env), &arguments);
  if (created < 0) return fail(kNoVm, creationFailure(created));

  // 10. The game's class.
  const jclass mainClass = env->FindClass(kMainClass);
  if (mainClass == nullptr) return fail(kNoMainClass);

  // 11. Its main.
  const jmethodID main = env->GetStaticMethodID(mainClass, kMainMethod, kMainDescriptor);
  if (main == nullptr) return fail(kNoMainMethod);

  // 12. The command line as the only element of main's argument. A step that fails leaves its
  // exception pending, and no later JNI call may be made then: main is not called, and the start
  // ends as when main throws. (Storing a String into a String[1] at 0 cannot fail.)
  jobjectArray mainArguments = nullptr;
  if (const jstring line = env->NewStringUTF(commandLine.c_str())) {
    if (const jclass stringClass = env->FindClass(kStringClass)) {
      mainArguments = env->NewObjectArray(1, stringClass, nullptr);
      if (mainArguments != nullptr) env->SetObjectArrayElement(mainArguments, 0, line);
    }
  }

  // 13. The game runs.
  if (mainArguments != nullptr) env->CallStaticVoidMethod(mainClass, main, mainArguments);

  // 14. An exception that escaped main is printed with its stack trace.
  const bool exceptionInMain = env->ExceptionOccurred() != nullptr;
  if (exceptionInMain) env->ExceptionDescribe();

  // 15. Waits for the game's other non-daemon threads.
  vm->DestroyJavaVM();

  // 16. Only once the game's last thread has ended may another copy start.
  platform::releaseInstanceLock(lock);

  // 17. A game that calls System.exit has ended the process before this, with its own code.
  return exceptionInMain ? kExceptionInMain : kSuccess;
}

}  // namespace launcher
