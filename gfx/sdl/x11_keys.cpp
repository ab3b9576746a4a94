// Apart from the kit's own input records, whose XEvent is not Xlib's.
#include "gfx/sdl/x11_keys.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace canvas::detail {

std::optional<bool> x11KeyPressShifted(const SDL_SysWMmsg& msg) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (msg.subsystem == SDL_SYSWM_X11 && msg.msg.x11.event.type == KeyPress) {
    return (msg.msg.x11.event.xkey.state & ShiftMask) != 0;
  }
#else
  (void)msg;
#endif
  return std::nullopt;
}

}  // namespace canvas::detail
