#include "gfx/sdl/window_fit.h"

#include <SDL.h>

#include "gfx/display_fit.h"
#include "gfx/sdl/desktop_scale.h"

namespace canvas::detail {
namespace {

struct Fitted {
  WindowFit fit;
  SDL_Rect usable{0, 0, 0, 0};
};

// Wayland counts window sizes in units of the output's scale already, and
// its desktop scale is 1 here; X11 counts pixels.
Fitted fitted(SDL_Window* window, int unitsWide, int unitsHigh) {
  Fitted result;
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &result.usable) != 0) {
    result.usable = {0, 0, 0, 0};
  }
  result.fit =
      fitWindow(unitsWide, unitsHigh, desktopScale(window), result.usable.w, result.usable.h);
  return result;
}

bool onWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && SDL_strcmp(driver, "wayland") == 0;
}

void apply(SDL_Window* window, const WindowFit& fit) {
  // The minimum first: a window manager may refuse a size below the old one.
  // None on Wayland: there SDL holds every size the compositor configures
  // (a tile, a split) to at least the minimum, and the compositor crops
  // what it did not ask for; the picture fits any size anyway.
  if (!onWayland()) SDL_SetWindowMinimumSize(window, fit.minWidth, fit.minHeight);
  SDL_SetWindowSize(window, fit.width, fit.height);
}

}  // namespace

void fitOpeningWindow(SDL_Window* window, int unitsWide, int unitsHigh) {
  Fitted at = fitted(window, unitsWide, unitsHigh);
  apply(window, at.fit);
  if (at.usable.w > 0) {
    SDL_SetWindowPosition(window, at.usable.x + at.fit.x, at.usable.y + at.fit.y);
  } else {
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

void fitMovedWindow(SDL_Window* window, int unitsWide, int unitsHigh) {
  apply(window, fitted(window, unitsWide, unitsHigh).fit);
}

}  // namespace canvas::detail
