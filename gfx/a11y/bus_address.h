// What the environment says of the desktop's accessibility bus, read
// without a word on the terminal and without starting a session bus, so
// that a game with neither connects to nothing and says nothing.
#pragma once

#include <optional>
#include <string>

namespace canvas::detail::a11y {

// The player kept the game off the bus, the way GTK lets them.
bool accessibilityRefused();
// The bus's address as the environment gives it, which then holds.
std::optional<std::string> givenBusAddress();
// A session bus runs, to be asked where the accessibility bus is.
bool sessionBusRuns();

}  // namespace canvas::detail::a11y
