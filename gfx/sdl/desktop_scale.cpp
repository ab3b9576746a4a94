/*
 * Reads the desktop's font resolution from the X11 resource string and turns it into a window
 * scale, falling back to 1.
 */
#include "gfx/sdl/desktop_scale.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#endif

#include <cstdlib>

namespace canvas::detail {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Returns 0 when the resource is missing or unreadable, which the caller's range test turns down.
double xftDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (!resources) return 0;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (!database) return 0;
  char* type = nullptr;
  XrmValue value{};
  double dpi = 0;
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    dpi = std::strtod(value.addr, nullptr);
  }
  // The value points into the database, so it is parsed before this.
  XrmDestroyDatabase(database);
  return dpi;
}
#endif

}  // namespace

double desktopScale(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL requires the caller's version here before it fills in the rest.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    double dpi = xftDpi(info.info.x11.display);
    // A resource below 96 or absurdly high is a mistake, not a wish for a
    // tiny or giant window.
    if (dpi >= 96 && dpi <= 96 * 8) return dpi / 96;
  }
#else
  (void)window;
#endif
  return 1;
}

}  // namespace canvas::detail
