// Which window the game gets: the kit's own Wayland window in a Wayland
// session, else SDL's X11 window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/backend.h"

namespace canvas::detail {

std::unique_ptr<Backend> makeWindowBackend();

// The names of a comma-separated driver list, as SDL reads SDL_VIDEODRIVER.
std::vector<std::string> videoDrivers(const char* value);

}  // namespace canvas::detail
