#include "play/common.h"

#include <cstdio>
#include <cstdlib>

#include "gfx/canvas.h"

playername player = {0, {0}};
int level = 0;

void quitonerror(const char* cause) {
  // The window keeps its one message for the player; whoever runs the game
  // gets the real cause.
  Text message(250, 550, "Sorry! Memory Allocation Error. Game will quit in 3 seconds.");
  std::fprintf(stderr, "letrivo: %s\n", cause);
  canvas::wait(3);
  std::exit(1);
}
