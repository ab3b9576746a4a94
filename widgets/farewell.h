// The goodbye both ways out of the game show before the program ends.
#pragma once

#include "gfx/canvas.h"

// Shows "Thank you for playing!" in line centred at (cx, cy), waits, slides
// it 100 pixels to the right one repaint at a time, and waits again.
void slidefarewell(Text& line, double cx, double cy);
