// One puzzle at a time: ten words hidden in a 15 by 15 grid.
#pragma once

#include <string>

extern char grid[15][15];          // shown letters, indexed [row][column]
extern char gridsolution[15][15];  // word letters, '#' elsewhere
extern std::string words[10];      // in the order drawn and placed

// Builds a whole puzzle for level 1 Easy, 2 Medium or 3 Hard, seeded from the calendar clock.
void getgrid(int level);
