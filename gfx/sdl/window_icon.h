// The game's icon on its window (_NET_WM_ICON on X11), for task bars that
// show a window's own icon rather than its launcher's.
#pragma once

struct SDL_Window;

namespace canvas::detail {

void setWindowIcon(SDL_Window* window);

}  // namespace canvas::detail
