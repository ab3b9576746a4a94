// The state the game keeps from one screen to the next, set back as it is
// at the program's start: every fixture that runs the game's screens calls
// this first, so that no test sees what an earlier one left.
#pragma once

void resetgamestate();
