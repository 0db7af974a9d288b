// How the VM comes to name the game's folder in UTF-8 where the player's locale cannot: the choice
// of locale and the changes to the environment, apart from the system that applies them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace launcher {

// UTF-8 locales to try for LC_CTYPE, given the locale the player's LC_CTYPE names: the player's
// own language and territory in UTF-8 first (the VM takes its format locale from LC_CTYPE as well),
// then the C library's plain UTF-8 locale by each name distributions give it.
std::vector<std::string> utf8LocalesFor(const std::string& playersCtype);

struct EnvironmentChange {
  std::string name;
  std::optional<std::string> value;  // none: the variable is removed
};

// What gives the VM LOCALE for LC_CTYPE and leaves every other category as the player set it.
// LC_ALL, the player's ALL (empty where unset), outranks LC_CTYPE: its value moves to each other
// category before it goes.
std::vector<EnvironmentChange> ctypeChanges(const std::string& locale, const std::string& all);

}  // namespace launcher
