#include "gfx/sdl/x11_window_gone.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace canvas::detail {
namespace {

bool gone = false;

#if defined(SDL_VIDEO_DRIVER_X11)
Window watched = 0;
XErrorHandler before = nullptr;

// Runs inside Xlib, so it only takes note: the program ends from the event
// loop, out of every X call. Once the window is gone SDL's drawing into it
// fails too, each failure naming the window.
int onXError(Display* display, XErrorEvent* error) {
  if (watched != 0 && error->resourceid == watched) {
    gone = true;
    return 0;
  }
  return before ? before(display, error) : 0;
}
#endif

}  // namespace

void watchWindowDestroyed(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.window;
  // SDL's own handler, in place since its start, is kept for the rest.
  before = XSetErrorHandler(onXError);
#else
  (void)window;
#endif
}

void noteWindowDestroyed(const SDL_SysWMmsg& msg) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (msg.subsystem == SDL_SYSWM_X11 && msg.msg.x11.event.type == DestroyNotify && watched != 0 &&
      msg.msg.x11.event.xdestroywindow.window == watched) {
    gone = true;
  }
#else
  (void)msg;
#endif
}

bool windowDestroyed() { return gone; }

}  // namespace canvas::detail
