// Puts the kit on the desktop's accessibility bus, through ATK and its
// D-Bus bridge, when one runs.
#pragma once

#include <string>

#include "gfx/canvas.h"

namespace canvas::detail::a11y {

// Called once the window is open. Connects to nothing, and prints nothing,
// where no accessibility bus runs.
void connect(const std::string& title);
// Tells a screen reader of a key the game takes, before the game acts on
// it, as a toolkit's key snooper does, so that it knows why what follows
// changed: Orca says "selected" for a letter picked by Space.
void keyTaken(const XEvent& event);

}  // namespace canvas::detail::a11y
