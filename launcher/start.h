// The start of the game: from the one-copy lock to the end of the game's main.
#pragma once

#include <string>

namespace launcher {

// Runs the game and returns the process's exit code: 0 when main returned, 5 when it threw, and a
// failure's own code (shown to the player first) when the game could not be started.
// COMMAND_LINE reaches main as its only argument and must be modified UTF-8, the form NewStringUTF
// reads. Called once per process, on its first thread: the VM is created on the calling thread, and
// the working directory and environment are changed for the whole process.
int start(const std::string& commandLine);

}  // namespace launcher
