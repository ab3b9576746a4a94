#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/canvas.h"
#include "play/common.h"
#include "scores/scores.h"
#include "scores/table.h"
#include "scores/tablefile.h"
#include "scores/tablelink.h"

namespace {

score playerscore(int points) {
  return score{std::string(player.name, strnlen(player.name, sizeof player.name)), points};
}

// The kit's wait keeps the window alive while the game waits for the lock;
// gfx/canvas.h says what closing the window or a signal does meanwhile.
void pausegame() { canvas::wait(0.02); }

}  // namespace

// The whole read-place-write runs under the lock, so a game that finishes
// while another is writing waits and then places its score in the new table.
// A score that takes no place leaves the file as it was, byte for byte.
void recordscore(int gamelevel, int points) {
  if (gamelevel < 1 || gamelevel > 3) quitonerror("recordscore: level is not 1, 2 or 3");
  std::string path, cause;
  if (!tablefilefor(scorefilename, path, cause)) quitonerror(cause.c_str());
  writeway way = waytowrite(path, cause);
  if (way == writeway::nowhere) {
    std::fprintf(stderr, "letrivo: score not recorded, no table can be made: %s\n", cause.c_str());
    return;
  }
  if (way == writeway::refused) quitonerror(cause.c_str());
  tablelock lock(path, way, pausegame, cause);
  if (!lock.held()) quitonerror(cause.c_str());
  if (lock.ontable()) way = writeway::inplace;
  scoretable table;
  if (loadtable(path, table, cause) == readstatus::failed) quitonerror(cause.c_str());
  if (!placescore(table, gamelevel, playerscore(points))) return;
  if (!savetable(path, formattable(table), way, cause)) quitonerror(cause.c_str());
}
