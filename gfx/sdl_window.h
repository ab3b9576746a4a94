// The SDL window lives in a module of its own that the game loads only when
// it opens that window, so that a Wayland session never maps libSDL2 and
// the sound, X11 and GPU libraries it brings. The module reaches the kit
// through the executable's own exported symbols: one copy of the kit's
// state, in the executable.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/backend.h"

namespace canvas::detail {

// Raised whenever the table below changes, so that a module left over from
// another build is refused with a message, not called.
inline constexpr int kSdlWindowVersion = 1;

// What the module offers.
struct SdlWindow {
  int version;
  std::unique_ptr<Backend> (*makeBackend)();
  // The drivers the player named, for SDL to try in turn.
  void (*useDrivers)(const std::string& drivers);
  // The reason a Wayland compositor could not serve, given as the game's
  // line should X11 fail too.
  void (*explainIfX11Fails)(const std::string& why);
};

// The module's one exported name.
inline constexpr const char* kSdlWindowEntry = "letrivo_sdl_window";

// Where the module may be, in the order looked at: beside the running
// executable (the build tree), else where it is installed, found from the
// executable's folder so that a moved prefix works, else the configured
// prefix's, compiled in. Never from the environment or the current folder:
// those must not choose what code the game runs.
std::vector<std::string> sdlWindowPlaces();

// Checks the file, loads the module at path and checks its table; null
// with the reason in error when it cannot be used. Never unloaded: the window's code runs up
// to the program's end.
const SdlWindow* loadSdlWindow(const std::string& path, std::string& error);

// The SDL window, linked into the executable (the tests) or loaded; ends the
// program with one line on stderr, naming every place looked at and what
// was found there, and status 1 when the module is missing or broken.
const SdlWindow& sdlWindow();

}  // namespace canvas::detail

extern "C" const canvas::detail::SdlWindow* letrivo_sdl_window();
