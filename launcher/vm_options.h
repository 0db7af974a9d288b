// The options with which the game's VM is created, in the order in which the VM receives them.
#pragma once

#include <string>
#include <vector>

namespace launcher {

// The options that never change, in their order: the class path first (the game's archives by
// relative names, which resolve against the working directory, joined by CLASS_PATH_SEPARATOR),
// then the heap, collector, compiler and property settings. The same list on every call.
std::vector<std::string> fixedVmOptions(char classPathSeparator);

// The option that tells LWJGL where its native libraries are, the last the VM receives.
// PROGRAM_DIRECTORY must already be in the bytes the VM reads option text in.
std::string libraryPathOption(const std::string& programDirectory);

}  // namespace launcher
