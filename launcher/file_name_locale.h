// The locale that lets the VM name the game's folder where the player's locale cannot.
//
// The choice of locale and the changes to the environment, apart from the system that applies them
// (file_name_locale_linux.cpp). Both functions are pure: any thread may call them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace launcher {

// UTF-8 locales to try for LC_CTYPE, in order, given PLAYERS_CTYPE, the locale the player's
// LC_CTYPE names (empty where unset): the player's own language, territory and modifier in UTF-8
// first, unless that is C or POSIX (the VM takes its format locale from LC_CTYPE as well); then
// the C library's plain UTF-8 locale by each name distributions give it; then en_US.UTF-8 for
// systems that have no plain one. Never empty.
std::vector<std::string> utf8LocalesFor(const std::string& playersCtype);

struct EnvironmentChange {
  std::string name;
  std::optional<std::string> value;  // none: the variable is removed
};

// The changes, in the order they are to be made, that give the VM LOCALE for LC_CTYPE and leave
// every other category as the player set it. ALL is the player's LC_ALL (empty where unset), which
// outranks LC_CTYPE: its value moves to each other category before it goes.
std::vector<EnvironmentChange> ctypeChanges(const std::string& locale, const std::string& all);

}  // namespace launcher
