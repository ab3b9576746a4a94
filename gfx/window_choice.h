// Which window the game gets: the kit's own Wayland window in a Wayland
// session, else SDL's X11 window.
#pragma once

#include <memory>

#include "gfx/backend.h"

namespace canvas::detail {

std::unique_ptr<Backend> makeWindowBackend();

}  // namespace canvas::detail
