#pragma once

#include <memory>
#include <string>

#include "gfx/backend.h"

namespace canvas::detail {

// The kit's own Wayland window: shared-memory frames paced by the
// compositor, a title bar of its own where the compositor draws none,
// input through the seat. Null,
// with the reason in why, when Wayland cannot serve the game; unreachable
// tells that no compositor answered at all.
std::unique_ptr<Backend> makeWaylandBackend(std::string& why, bool& unreachable);

}  // namespace canvas::detail
