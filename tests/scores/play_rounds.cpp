// Plays many games in a row in the current folder, as whichever user runs
// it: play_rounds NAME LEVEL GAMES DROPLOCK. Each game raises the player's
// best on LEVEL by one, so before each game the level must still show the
// game before; one that does not was lost to another game writing at the
// same time. With DROPLOCK 1 the lock file is removed before every other
// game, as a player who may remove it could. Prints the lost and failed
// games; exits 1 if there were any.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "scores/recordtable.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const std::string name = argv[1];
  const int level = std::atoi(argv[2]), games = std::atoi(argv[3]);
  const bool droplock = std::atoi(argv[4]) != 0;
  int lost = 0, failed = 0;
  for (int points = 1; points <= games; ++points) {
    scoretable table;
    std::string cause;
    if (loadtable(scorefilename, table, cause) != readstatus::read) ++failed;
    if (points > 1 && table[tableposition(level, 1)] != score{name, points - 1}) ++lost;
    if (droplock && points % 2 == 0) unlink(lockfilefor(scorefilename).c_str());
    if (recordintable(scorefilename, level, score{name, points}, nullptr, cause) !=
        recorded::placed) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), cause.c_str());
      ++failed;
    }
  }
  std::printf("%s lost %d failed %d\n", name.c_str(), lost, failed);
  return lost == 0 && failed == 0 ? 0 : 1;
}
