// The file-name locale's choice and its changes to the environment, apart from the system.
#include "file_name_locale.h"

namespace launcher {
namespace {

// The categories besides LC_CTYPE that glibc reads from the environment.
constexpr const char* kOtherCategories[] = {
    "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY",    "LC_NUMERIC",       "LC_TIME",          "LC_PAPER",
    "LC_NAME",    "LC_ADDRESS",  "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION",
};

}  // namespace

// A name is language[_territory][.charset][@modifier]; the charset alone is replaced.
std::vector<std::string> utf8LocalesFor(const std::string& playersCtype) {
  std::vector<std::string> locales;
  const std::string language = playersCtype.substr(0, playersCtype.find_first_of(".@"));
  const size_t at = playersCtype.find('@');
  const std::string modifier = at == std::string::npos ? std::string() : playersCtype.substr(at);
  if (!language.empty() && language != "C" && language != "POSIX") {
    locales.push_back(language + ".UTF-8" + modifier);
  }
  locales.insert(locales.end(), {"C.UTF-8", "C.utf8", "en_US.UTF-8"});
  return locales;
}

std::vector<EnvironmentChange> ctypeChanges(const std::string& locale, const std::string& all) {
  std::vector<EnvironmentChange> changes;
  if (!all.empty()) {
    for (const char* category : kOtherCategories) changes.push_back({category, all});
    changes.push_back({"LC_ALL", std::nullopt});
  }
  changes.push_back({"LC_CTYPE", locale});
  return changes;
}

}  // namespace launcher
