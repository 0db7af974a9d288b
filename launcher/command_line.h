// The command line that the game's main receives: one string, whatever the platform hands us.
//
// Both functions only read their arguments: any thread may call them.
#pragma once

#include <string>
#include <string_view>

namespace launcher {

// The argument part of a Windows command line, exactly as the C runtime hands it to WinMain: the
// program name (quoted or not) is dropped with the blanks and control characters after it; quotes
// and inner spacing stay as typed. The result views COMMAND_LINE's characters: it lives as long as
// they do.
std::u16string_view argumentPart(std::u16string_view commandLine);

// ARGV's arguments after the program name, as one line separated by single blanks; empty where
// there are none. The bytes stay as they came.
std::string joinArguments(int argc, const char* const* argv);

}  // namespace launcher
