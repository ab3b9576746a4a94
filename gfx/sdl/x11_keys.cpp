// Apart from the kit's own input records, whose XEvent is not Xlib's.
#include "gfx/sdl/x11_keys.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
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

std::optional<X11Key> x11Key(const SDL_SysWMmsg& msg) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (msg.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XEvent event = msg.msg.x11.event;
  if (event.type != KeyPress && event.type != KeyRelease) return std::nullopt;
  X11Key stroke;
  stroke.pressed = event.type == KeyPress;
  stroke.keycode = event.xkey.keycode;
  // The core modifiers alone: bits 13 and 14 hold the keyboard's group.
  stroke.modifiers = event.xkey.state & 0xff;
  if (event.xkey.state & XkbKeysymToModifiers(event.xkey.display, XK_Num_Lock))
    stroke.numLock = true;
  // As the keyboard map reads the key with those modifiers: KP_Home or
  // KP_7 by Num Lock, Shift's level.
  KeySym keysym = NoSymbol;
  char latin1[8];
  XLookupString(&event.xkey, latin1, sizeof latin1, &keysym, nullptr);
  stroke.keysym = static_cast<unsigned>(keysym);
  return stroke;
#else
  (void)msg;
  return std::nullopt;
#endif
}

}  // namespace canvas::detail
