// How the player learns why the game did not start: always one line on standard error, and where
// the session has a display, a window too, which the player closes.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform.h"

namespace launcher::platform {
namespace {

constexpr const char* kCaption = "Zentrobe";
// SDL2's simple message box may be called before SDL is initialised, and returns once the player
// has closed it. It is looked up at run time: a system without SDL2 still starts the game, and
// tells its failures on standard error alone.
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
constexpr const char* kSdlShowMessageBox = "SDL_ShowSimpleMessageBox";
constexpr std::uint32_t kSdlErrorBox = 0x10;  // SDL_MESSAGEBOX_ERROR
using SdlShowMessageBox = int (*)(std::uint32_t flags, const char* title, const char* message, void* window);

bool sessionHasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* const value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Returns at once where no window can be shown. SDL stays loaded: the process ends soon after.
void showWindow(const std::string& text) {
  if (!sessionHasDisplay()) return;
  void* const sdl = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
  if (sdl == nullptr) return;
  const auto show = reinterpret_cast<SdlShowMessageBox>(dlsym(sdl, kSdlShowMessageBox));
  if (show != nullptr) show(kSdlErrorBox, kCaption, text.c_str(), nullptr);
}

}  // namespace

// The line carries the message exactly as it stands, then the cause in parentheses; the window the
// message, then the cause on a line of its own.
void showMessage(const char* text, const std::string& cause) {
  if (cause.empty()) {
    std::fprintf(stderr, "%s: %s\n", kCaption, text);
  } else {
    std::fprintf(stderr, "%s: %s (%s)\n", kCaption, text, cause.c_str());
  }
  std::fflush(stderr);
  showWindow(cause.empty() ? std::string(text) : std::string(text) + "\n\n" + cause);
}

}  // namespace launcher::platform
