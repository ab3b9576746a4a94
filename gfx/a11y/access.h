// Puts the kit on the desktop's accessibility bus, through ATK and its
// D-Bus bridge, when one runs.
#pragma once

#include <string>

namespace canvas::detail::a11y {

// Called once the window is open. Connects to nothing, and prints nothing,
// where no accessibility bus runs.
void connect(const std::string& title);

}  // namespace canvas::detail::a11y
