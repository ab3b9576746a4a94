#include <cstdio>
#include <cstring>
#include <string>

#include "common/common.h"
#include "gfx/canvas.h"
#include "scores/recordtable.h"
#include "scores/scores.h"

namespace {

score playerscore(int points) {
  return score{std::string(player.name, strnlen(player.name, sizeof player.name)), points};
}

// The kit's wait keeps the window alive while the game waits for the lock;
// gfx/canvas.h says what closing the window or a signal does meanwhile.
void pausegame() { canvas::wait(0.02); }

}  // namespace

// A table that cannot be made is no reason to keep the player from the
// result; any other failure is.
void recordscore(int gamelevel, int points) {
  if (gamelevel < 1 || gamelevel > 3) quitonerror("recordscore: level is not 1, 2 or 3");
  std::string cause;
  switch (recordintable(scorefilename, gamelevel, playerscore(points), pausegame, cause)) {
    case recorded::placed:
    case recorded::noplace:
      return;
    case recorded::notrecorded:
      std::fprintf(stderr, "letrivo: score not recorded, no table can be made: %s\n",
                   cause.c_str());
      return;
    case recorded::failed:
      quitonerror(cause.c_str());
  }
}
