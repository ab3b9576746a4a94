#include "gfx/window_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "gfx/sdl_window.h"
#include "gfx/wayland/wayland_backend.h"

namespace canvas::detail {
namespace {

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

[[noreturn]] void cannotOpenOnWayland(const std::string& why) {
  std::fprintf(stderr, "Letrivo: cannot open a window: %s\n", why.c_str());
  std::exit(1);
}

// No driver named: the kit's own Wayland window in a Wayland session, else
// SDL's X11 one.
std::unique_ptr<Backend> fromSession() {
  if (!set("WAYLAND_DISPLAY")) return sdlWindow().makeBackend();
  std::string why;
  bool unreachable = false;
  if (auto backend = makeWaylandBackend(why, unreachable)) return backend;
  // A compositor that answered names why it cannot serve, unless X11 does.
  if (!set("DISPLAY") && !unreachable) cannotOpenOnWayland(why);
  if (!unreachable) sdlWindow().explainIfX11Fails(why);
  return sdlWindow().makeBackend();
}

}  // namespace

std::vector<std::string> videoDrivers(const char* value) {
  std::vector<std::string> drivers;
  std::string_view rest = value ? value : "";
  while (!rest.empty()) {
    auto comma = rest.find(',');
    std::string_view name = rest.substr(0, comma);
    if (!name.empty()) drivers.emplace_back(name);
    rest = comma == std::string_view::npos ? "" : rest.substr(comma + 1);
  }
  return drivers;
}

// SDL_VIDEODRIVER as SDL reads it: a list of drivers tried in turn. Its
// "wayland" is the kit's own Wayland window, never SDL's driver, which
// brings a GPU stack; from the first other name on, SDL tries the rest.
std::unique_ptr<Backend> makeWindowBackend() {
  std::vector<std::string> drivers = videoDrivers(std::getenv("SDL_VIDEODRIVER"));
  if (drivers.empty()) return fromSession();
  std::string why = "WAYLAND_DISPLAY is not set";
  for (std::size_t i = 0; i < drivers.size(); ++i) {
    if (sameName(drivers[i], "wayland")) {
      if (!set("WAYLAND_DISPLAY")) continue;
      bool unreachable = false;
      if (auto backend = makeWaylandBackend(why, unreachable)) return backend;
      continue;
    }
    std::string sdlDrivers;
    for (std::size_t j = i; j < drivers.size(); ++j) {
      if (sameName(drivers[j], "wayland")) continue;
      sdlDrivers += (sdlDrivers.empty() ? "" : ",") + drivers[j];
    }
    sdlWindow().useDrivers(sdlDrivers);
    return sdlWindow().makeBackend();
  }
  cannotOpenOnWayland(why);
}

}  // namespace canvas::detail
