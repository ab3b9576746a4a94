#pragma once

namespace canvas::detail {

// For SDL's event loop: each SIGTERM or SIGINT becomes a quit event. Needs
// SDL's event queue, so it comes after SDL_Init.
void closeOnTermination();

}  // namespace canvas::detail
