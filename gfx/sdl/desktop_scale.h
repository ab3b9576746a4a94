#pragma once

struct SDL_Window;

namespace canvas::detail {

// The scale the desktop asks of X11 programs: its Xft.dpi resource over 96,
// which GNOME, KDE and Xfce set; 1 elsewhere or when it is not set.
double desktopScale(SDL_Window* window);

}  // namespace canvas::detail
