#include <cstring>
#include <string>

#include "gfx/canvas.h"
#include "play/common.h"
#include "scores/scores.h"
#include "scores/table.h"
#include "scores/tablefile.h"

namespace {

score playerscore(int points) {
  return score{std::string(player.name, strnlen(player.name, sizeof player.name)), points};
}

// The kit handles the window and a SIGTERM while it waits, so a game that
// waits for the lock can still be closed.
void pausegame() { canvas::wait(0.02); }

}  // namespace

// The whole read-place-write runs under the lock, so a game that finishes
// while another is writing waits and then places its score in the new table.
void recordscore(int gamelevel, int points) {
  if (gamelevel < 1 || gamelevel > 3) quitonerror("recordscore: level is not 1, 2 or 3");
  std::string path = scorefilename;
  std::string cause;
  writeway way = waytowrite(path, cause);
  if (way == writeway::refused) quitonerror(cause.c_str());
  tablelock lock(path, way, pausegame, cause);
  if (!lock.held()) quitonerror(cause.c_str());
  scoretable table;
  if (loadtable(path, table, cause) == readstatus::failed) quitonerror(cause.c_str());
  placescore(table, gamelevel, playerscore(points));
  if (!savetable(path, formattable(table), way, cause)) quitonerror(cause.c_str());
}
