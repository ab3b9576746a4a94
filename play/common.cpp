#include "play/common.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "gfx/canvas.h"

playername player = {0, {0}};
int level = 0;
Text* statusline = nullptr;

void quitonerror(const char* cause) {
  // The window keeps its one message for the player; whoever runs the game
  // gets the real cause.
  std::fprintf(stderr, "letrivo: %s\n", cause);
  std::optional<Text> own;  // outside a play screen the message stands alone
  Text& line = statusline ? *statusline : own.emplace();
  line.reset(250, 550, "Sorry! Memory Allocation Error. Game will quit in 3 seconds.");
  canvas::wait(3);
  std::exit(1);
}
