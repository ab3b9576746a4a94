#pragma once

#include <memory>

#include "gfx/backend.h"

namespace canvas::detail {

// The real window: SDL2 with a software framebuffer.
std::unique_ptr<Backend> makeWindowBackend();

}  // namespace canvas::detail
