// What the headless backend throws from a poll when the game has polled an
// empty queue for too long with no input pushed: the test would otherwise
// wait forever. gfx/testing.h sets how long.
#pragma once

#include <stdexcept>

namespace canvas::testing {

struct Stuck : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace canvas::testing
