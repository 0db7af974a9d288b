// The character set in which the VM reads and writes file names. The VM takes it from the locale's
// LC_CTYPE when it is created in this process; a name it cannot write in that set becomes '?', so
// under the C locale a game folder named beyond ASCII resolves the class path's relative names
// nowhere. Where the player's LC_CTYPE cannot write the folder's name, the VM is given one in UTF-8
// for LC_CTYPE alone; every other category stays as the player set it.
#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform.h"

namespace launcher::platform {
namespace {

// The categories besides LC_CTYPE that glibc reads from the environment.
constexpr const char* kOtherCategories[] = {
    "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY",    "LC_NUMERIC",       "LC_TIME",          "LC_PAPER",
    "LC_NAME",    "LC_ADDRESS",  "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION",
};
// The VM reads this character set as US-ASCII, which no byte above 0x7F survives, whatever the C
// library makes of such a byte.
constexpr const char* kAscii = "ANSI_X3.4-1968";

bool isAscii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) > 0x7F) return false;
  }
  return true;
}

std::string environment(const char* name) {
  const char* const value = getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// True when the locale of that name reads every byte of NAME as part of a character, as the VM will
// with the locale's character set; false too where the system has no such locale.
bool localeReads(const std::string& locale, const std::string& name) {
  const locale_t ctype = newlocale(LC_CTYPE_MASK, locale.c_str(), nullptr);
  if (ctype == nullptr) return false;
  bool reads = std::strcmp(nl_langinfo_l(CODESET, ctype), kAscii) != 0;
  if (reads) {
    const locale_t previous = uselocale(ctype);
    std::mbstate_t state{};
    const char* bytes = name.c_str();
    reads = std::mbsrtowcs(nullptr, &bytes, 0, &state) != static_cast<size_t>(-1);
    uselocale(previous);
  }
  freelocale(ctype);
  return reads;
}

// The locale the player's LC_CTYPE names, as glibc finds it in the environment.
std::string playersCtype() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    std::string value = environment(name);
    if (!value.empty()) return value;
  }
  return {};
}

// UTF-8 locales to try, the player's own language first: the VM takes its format locale from
// LC_CTYPE as well, and that should stay the player's. Then the C library's plain UTF-8 locale, by
// each name distributions give it.
std::vector<std::string> utf8Locales() {
  std::vector<std::string> locales;
  const std::string player = playersCtype();
  const std::string language = player.substr(0, player.find_first_of(".@"));
  if (!language.empty() && language != "C" && language != "POSIX") locales.push_back(language + ".UTF-8");
  locales.insert(locales.end(), {"C.UTF-8", "C.utf8", "en_US.UTF-8"});
  return locales;
}

// LC_ALL outranks LC_CTYPE, so its value moves to each other category before it goes.
void useCtype(const std::string& locale) {
  const std::string all = environment("LC_ALL");
  if (!all.empty()) {
    for (const char* category : kOtherCategories) setenv(category, all.c_str(), 1);
    unsetenv("LC_ALL");
  }
  setenv("LC_CTYPE", locale.c_str(), 1);
}

}  // namespace

// The empty name is the locale that the environment gives, as the VM will take it.
void letVmWriteFileName(const NativePath& directory) {
  if (isAscii(directory) || localeReads("", directory)) return;
  for (const std::string& locale : utf8Locales()) {
    if (localeReads(locale, directory)) {
      useCtype(locale);
      return;
    }
  }
}

}  // namespace launcher::platform
