/*
 * Plays the goodbye in the caller's text, leaving it at cx + 100.
 */
#include "widgets/farewell.h"

void slidefarewell(Text& line, double cx, double cy) {
  line.reset(cx, cy, "Thank you for playing!");
  canvas::wait(0.5);
  for (int step = 0; step < 100; ++step) line.move(1, 0);
  canvas::wait(0.5);
}
