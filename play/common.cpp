#include "play/common.h"

#include <cstdio>
#include <cstdlib>

#include "gfx/canvas.h"

playername player = {0, {0}};
int level = 0;
Text* statusline = nullptr;

namespace {
const char* const errormessage = "Sorry! Memory Allocation Error. Game will quit in 3 seconds.";

[[noreturn]] void quitafterwait() {
  canvas::wait(3);
  std::exit(1);
}
}  // namespace

void quitonerror(const char* cause) {
  // The window keeps its one message for the player; whoever runs the game
  // gets the real cause.
  std::fprintf(stderr, "letrivo: %s\n", cause);
  if (statusline) {
    statusline->reset(250, 550, errormessage);
    quitafterwait();
  }
  Text message(250, 550, errormessage);
  quitafterwait();
}
