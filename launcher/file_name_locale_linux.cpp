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

#include "file_name_locale.h"
#include "platform.h"

namespace launcher::platform {
namespace {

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

void applyChanges(const std::vector<EnvironmentChange>& changes) {
  for (const EnvironmentChange& change : changes) {
    if (change.value) {
      setenv(change.name.c_str(), change.value->c_str(), 1);
    } else {
      unsetenv(change.name.c_str());
    }
  }
}

}  // namespace

// The empty name is the locale that the environment gives, as the VM will take it.
void letVmWriteFileName(const NativePath& directory) {
  if (isAscii(directory) || localeReads("", directory)) return;
  for (const std::string& locale : utf8LocalesFor(playersCtype())) {
    if (localeReads(locale, directory)) {
      applyChanges(ctypeChanges(locale, environment("LC_ALL")));
      return;
    }
  }
}

}  // namespace launcher::platform
