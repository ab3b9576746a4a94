// Gives the game's window the size, minimum and place that fit the display
// it is on (see display_fit.h).
#pragma once

struct SDL_Window;

namespace canvas::detail {

// On opening: size, minimum and a place inside the usable area.
void fitOpeningWindow(SDL_Window* window, int unitsWide, int unitsHigh);

// After a move to another display: that display's size and minimum; the
// window manager keeps the place the player moved it to.
void fitMovedWindow(SDL_Window* window, int unitsWide, int unitsHigh);

}  // namespace canvas::detail
