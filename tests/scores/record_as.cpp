// Plays the end of one game in the current folder, as whichever user runs
// it: record_as NAME LEVEL POINTS [SECONDS]. The tests run it under other
// user ids. With SECONDS, a score that finds the table busy prints "waiting"
// and is tried again, as the result screen does, for up to that long; the
// exit status is then 3 if it still waits.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/common.h"
#include "gfx/canvas.h"
#include "gfx/testing.h"
#include "scores/scores.h"

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5 || std::strlen(argv[1]) >= sizeof player.name) return 2;
  canvas::testing::useHeadless();
  canvas::initCanvas("Letrivo", 500, 600);
  std::strcpy(player.name, argv[1]);
  player.len = static_cast<int>(std::strlen(argv[1]));
  recordscore(std::atoi(argv[2]), std::atoi(argv[3]));
  if (argc == 4 || !scorewaiting()) return 0;
  std::printf("waiting\n");
  std::fflush(stdout);
  for (int tries = 20 * std::atoi(argv[4]); tries > 0; --tries) {
    if (retryscore()) return 0;
    usleep(50000);
  }
  return 3;
}
