// Where the desktop's accessibility bus is, if one runs: found without a
// word on the terminal and without starting a session bus, so that a game
// with neither connects to nothing and says nothing.
#pragma once

#include <optional>
#include <string>

namespace canvas::detail::a11y {

std::optional<std::string> accessibilityBusAddress();

}  // namespace canvas::detail::a11y
