// The X server's own word on a key press, which SDL does not pass on: a
// Shift latched by Sticky Keys is in effect for the next key, though its
// Shift key was let go before that key went down.
#pragma once

#include <optional>

struct SDL_SysWMmsg;

namespace canvas::detail {

// Whether the message is an X key press made with Shift in effect, held or
// latched; none for any other message.
std::optional<bool> x11KeyPressShifted(const SDL_SysWMmsg& msg);

}  // namespace canvas::detail
