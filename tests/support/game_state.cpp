#include "game_state.h"

#include "common/common.h"
#include "scores/scores.h"
#include "widgets/presses.h"

void resetgamestate() {
  notechoice(false);  // no screen was left yet, by a key or otherwise
  player = {0, {0}};
  level = 0;
  statusline = nullptr;
  dropwaitingscore();
}
