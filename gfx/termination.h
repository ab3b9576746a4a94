#pragma once

namespace canvas::detail {

// From now on SIGTERM and SIGINT act as the window's close button: the next
// kit call that collects input ends the program with status 0. Needs SDL's
// event queue, so it comes after SDL_Init.
void closeOnTermination();

}  // namespace canvas::detail
