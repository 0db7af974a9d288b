// The locale the VM is given for file names where the player's cannot name the game's folder, and
// what that changes in the environment.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "file_name_locale.h"

namespace launcher {
namespace {

TEST(Utf8Locales, ThePlayersOwnLanguageFirstThenPlainUtf8) {
  const std::vector<std::string> plain{"C.UTF-8", "C.utf8", "en_US.UTF-8"};
  struct Case {
    const char* players;
    std::vector<std::string> first;  // before the plain ones
  };
  const Case cases[] = {
      {"", {}},
      {"C", {}},
      {"POSIX", {}},
      {"de_DE.ISO-8859-1", {"de_DE.UTF-8"}},
      {"pt_BR", {"pt_BR.UTF-8"}},
      {"sr_RS.ISO-8859-5@latin", {"sr_RS.UTF-8@latin"}},
      {"ga_IE@euro", {"ga_IE.UTF-8@euro"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected = c.first;
    expected.insert(expected.end(), plain.begin(), plain.end());
    EXPECT_EQ(utf8LocalesFor(c.players), expected) << c.players;
  }
}

std::vector<std::string> described(const std::vector<EnvironmentChange>& changes) {
  std::vector<std::string> lines;
  for (const EnvironmentChange& change : changes) {
    lines.push_back(change.name + (change.value ? "=" + *change.value : " removed"));
  }
  return lines;
}

TEST(CtypeChanges, OnlyLcCtypeWhereLcAllIsUnset) {
  EXPECT_EQ(described(ctypeChanges("fr_FR.UTF-8", "")), std::vector<std::string>{"LC_CTYPE=fr_FR.UTF-8"});
}

// Every category glibc reads takes LC_ALL's value before LC_ALL goes, and LC_CTYPE comes last.
TEST(CtypeChanges, LcAllMovesToEveryOtherCategory) {
  const std::vector<std::string> expected{
      "LC_COLLATE=nl_NL",     "LC_MESSAGES=nl_NL", "LC_MONETARY=nl_NL",       "LC_NUMERIC=nl_NL",
      "LC_TIME=nl_NL",        "LC_PAPER=nl_NL",    "LC_NAME=nl_NL",           "LC_ADDRESS=nl_NL",
      "LC_TELEPHONE=nl_NL",   "LC_MEASUREMENT=nl_NL", "LC_IDENTIFICATION=nl_NL", "LC_ALL removed",
      "LC_CTYPE=nl_NL.UTF-8",
  };
  EXPECT_EQ(described(ctypeChanges("nl_NL.UTF-8", "nl_NL")), expected);
}

}  // namespace
}  // namespace launcher
