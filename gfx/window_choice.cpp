#include "gfx/window_choice.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "gfx/sdl/video_start.h"
#include "gfx/sdl/window_backend.h"
#include "gfx/wayland/wayland_backend.h"

namespace canvas::detail {
namespace {

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// A player's SDL_VIDEODRIVER of "wayland" asks for the Wayland window; any
// other names an SDL driver.
bool waylandWanted() {
  if (!set("WAYLAND_DISPLAY")) return false;
  return !set("SDL_VIDEODRIVER") || std::string_view(std::getenv("SDL_VIDEODRIVER")) == "wayland";
}

[[noreturn]] void cannotOpenOnWayland(const std::string& why) {
  std::fprintf(stderr, "Letrivo: cannot open a window: %s\n", why.c_str());
  std::exit(1);
}

}  // namespace

std::unique_ptr<Backend> makeWindowBackend() {
  if (!waylandWanted()) return makeSdlBackend();
  std::string why;
  bool unreachable = false;
  if (auto backend = makeWaylandBackend(why, unreachable)) return backend;
  if (set("SDL_VIDEODRIVER")) cannotOpenOnWayland(why);
  // A compositor that answered names why it cannot serve, unless X11 does.
  if (!set("DISPLAY") && !unreachable) cannotOpenOnWayland(why);
  if (!unreachable) explainIfX11Fails(why);
  return makeSdlBackend();
}

}  // namespace canvas::detail
