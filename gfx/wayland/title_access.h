// The kit's title bar's buttons on the accessibility bus, named by what
// they do, where they stand in the game's window units.
#pragma once

#include <functional>

#include "gfx/a11y/tree.h"
#include "gfx/wayland/window_frame.h"

namespace canvas::detail::wayland {

// unitsOf maps a box of surface coordinates to window units.
void publishTitleButtons(
    WindowFrame& frame, bool maximized,
    const std::function<a11y::Box(double x, double y, double w, double h)>& unitsOf);

}  // namespace canvas::detail::wayland
