// The X server's own word on a key, which SDL does not pass on: a Shift
// latched by Sticky Keys is in effect for the next key, though its Shift
// key was let go before that key went down; and the key's hardware keycode,
// keysym and modifier mask, which a screen reader knows its commands by.
#pragma once

#include <optional>

struct SDL_SysWMmsg;

namespace canvas::detail {

// Whether the message is an X key press made with Shift in effect, held or
// latched; none for any other message.
std::optional<bool> x11KeyPressShifted(const SDL_SysWMmsg& msg);
struct X11Key {
  bool pressed = true;
  unsigned keycode = 0;
  unsigned keysym = 0;     // as the keymap reads the key with the modifiers
  unsigned modifiers = 0;  // X11's eight modifiers, before the key
  bool numLock = false;    // in effect, whichever modifier holds it
};

// The key pressed or let go that the message is; none for any other.
std::optional<X11Key> x11Key(const SDL_SysWMmsg& msg);

}  // namespace canvas::detail
