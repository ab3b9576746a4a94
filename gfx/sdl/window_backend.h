#pragma once

#include <memory>

#include "gfx/backend.h"

namespace canvas::detail {

// The X11 window, or the one of the SDL driver the player names: SDL2 with
// a software framebuffer.
std::unique_ptr<Backend> makeSdlBackend();

}  // namespace canvas::detail
