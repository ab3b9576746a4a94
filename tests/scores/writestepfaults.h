// The test build's own write steps, linked in place of the game's: each
// step can be made to fail as the system would, or to kill the game there.
#pragma once

#include "scores/writesteps.h"

// Runs before each step; returning an errno value makes the step fail with
// it as the system would, 0 runs it. Null (the default) runs every step as
// it is. A close that fails has closed its descriptor all the same.
using writestephook = int (*)(writestep);
void setwritestephook(writestephook hook);
