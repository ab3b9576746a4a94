#include "gfx/sdl/video_start.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace canvas::detail {
namespace {

// The desktop file's id: docks and task switchers match the X11 class and
// the Wayland app id against it.
constexpr const char* kAppId = LETRIVO_APP_ID;

std::string waylandFailure;
std::string namedDrivers;

std::string described(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || !*value) return std::string(variable) + " is not set";
  return std::string(variable) + " is \"" + value + "\"";
}

[[noreturn]] void noDisplay() {
  std::fprintf(stderr, "Letrivo: no display to open the window on (%s, %s)\n",
               described("DISPLAY").c_str(), described("WAYLAND_DISPLAY").c_str());
  std::exit(1);
}

void setHints() {
  // A software framebuffer where the platform has one: without this SDL may
  // load a GPU stack for the window surface, which costs about 100 MB for a
  // game that blits pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The first click on a window that is not focused still counts.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // By default SDL sets _NET_WM_BYPASS_COMPOSITOR, which asks an X11
  // compositor to stop compositing the window: a gain only for a full-screen
  // game's frame rate. This small window stays composited, so that the
  // desktop's effects, window previews and screenshots go on showing it.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A word game has no video to protect: the desktop blanks and locks the
  // screen as it would without it.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The kit handles SIGTERM, SIGINT and SIGHUP itself, whatever the
  // environment asks of SDL.
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  // SDL reads these from the environment only; a player's own value stands.
  setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
}

// SDL_Quit clears every hint, so each start sets them anew.
bool startOn(const char* driver) {
  setHints();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
  SDL_Quit();
  return false;
}

// The player's own drivers, even one that shows nothing. The hint stands
// over the environment's list, which may name SDL's Wayland driver.
void startOnChosen() {
  setHints();
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, namedDrivers.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) cannotOpen();
}

}  // namespace

void cannotOpen() {
  std::fprintf(stderr, "Letrivo: cannot open a window: %s\n", SDL_GetError());
  std::exit(1);
}

void startVideo() {
  if (!namedDrivers.empty()) {
    startOnChosen();
    return;
  }
  if (startOn("x11")) return;
  if (!waylandFailure.empty()) {
    std::fprintf(stderr, "Letrivo: cannot open a window: %s\n", waylandFailure.c_str());
    std::exit(1);
  }
  noDisplay();
}

void explainIfX11Fails(const std::string& why) { waylandFailure = why; }

void useSdlDrivers(const std::string& drivers) { namedDrivers = drivers; }

}  // namespace canvas::detail
