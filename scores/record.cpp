#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "common/common.h"
#include "gfx/canvas.h"
#include "scores/recordtable.h"
#include "scores/scores.h"

namespace {

// A game writes the table in milliseconds; a lock kept for longer than this
// is kept by someone else, and the player is not kept from the result for it.
constexpr double recordwaitseconds = 1;

score playerscore(int points) {
  return score{std::string(player.name, strnlen(player.name, sizeof player.name)), points};
}

// The kit's wait keeps the window alive while the game waits for the lock;
// gfx/canvas.h says what closing the window or a signal does meanwhile.
void pausegame() { canvas::wait(0.02); }

struct waitingscore {
  int level;
  score entry;
};
std::optional<waitingscore> waiting;
bool lost = false;

// The program may also end from inside the kit while the score waits (the
// window closed, a signal), not by the result's own buttons alone.
void giveupatexit() { dropwaitingscore(); }

void giveupwithprogram() {
  static bool registered = false;
  if (!registered) registered = std::atexit(giveupatexit) == 0;
}

// A table that cannot be made, or a lock kept by another, is no reason to
// keep the player from the result; any other failure is, at the first try.
// A retry comes with the result on screen: a table that could no longer be
// written by then (a co-player's own put in its place) gives the score up.
bool record(int gamelevel, const score& entry, double waitseconds, bool retry) {
  std::string cause;
  switch (recordintable(scorefilename, gamelevel, entry, pausegame, cause, waitseconds)) {
    case recorded::placed:
    case recorded::noplace:
      return true;
    case recorded::notrecorded:
      lost = true;
      std::fprintf(stderr, "letrivo: score not recorded, no table can be made: %s\n",
                   cause.c_str());
      return true;
    case recorded::busy:
      return false;
    case recorded::failed:
      break;
  }
  if (!retry) quitonerror(cause.c_str());
  lost = true;
  std::fprintf(stderr, "letrivo: score not recorded, given up: %s\n", cause.c_str());
  return true;
}

}  // namespace

void recordscore(int gamelevel, int points) {
  waiting.reset();
  lost = false;
  if (gamelevel < 1 || gamelevel > 3) quitonerror("recordscore: level is not 1, 2 or 3");
  score entry = playerscore(points);
  if (record(gamelevel, entry, recordwaitseconds, false)) return;
  std::fprintf(stderr, "letrivo: score not recorded yet: %s\n", lockbusycause);
  waiting = waitingscore{gamelevel, entry};
  giveupwithprogram();
}

bool scorewaiting() { return waiting.has_value(); }

bool scorelost() { return lost; }

bool retryscore() {
  if (waiting && record(waiting->level, waiting->entry, 0, true)) waiting.reset();
  return !waiting;
}

void dropwaitingscore() {
  if (!waiting) return;
  waiting.reset();
  std::fprintf(stderr, "letrivo: score not recorded: %s for as long as the result was shown\n",
               lockbusycause);
}
