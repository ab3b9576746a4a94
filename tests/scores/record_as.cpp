// Plays the end of one game in the current folder, as whichever user runs
// it: record_as NAME LEVEL POINTS. The tests run it under other user ids.
#include <cstdlib>
#include <cstring>

#include "common/common.h"
#include "gfx/canvas.h"
#include "gfx/testing.h"
#include "scores/scores.h"

int main(int argc, char** argv) {
  if (argc != 4 || std::strlen(argv[1]) >= sizeof player.name) return 2;
  canvas::testing::useHeadless();
  canvas::initCanvas("Letrivo", 500, 600);
  std::strcpy(player.name, argv[1]);
  player.len = static_cast<int>(std::strlen(argv[1]));
  recordscore(std::atoi(argv[2]), std::atoi(argv[3]));
  return 0;
}
