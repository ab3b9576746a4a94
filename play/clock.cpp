#include <algorithm>
#include <cmath>

#include "gfx/canvas.h"
#include "play/game.h"

namespace {

constexpr int gameseconds = 120;
constexpr int hurrystep = 10;

// What the window shows for tleft: 0 once the time is up, the Hurry caption
// for the last ten seconds, otherwise tleft rounded up to a multiple of ten.
// Deriving it from tleft, instead of waiting for tleft to hit a multiple of
// ten exactly, keeps the display right even if a pass misses a whole second.
int displaystep(int tleft) {
  if (tleft <= 0) return 0;
  if (tleft <= hurrystep) return hurrystep;
  return (tleft + 9) / 10 * 10;
}

void showstep(gameclock& clock, int step) {
  if (step == 0) {
    clock.timer.reset(190, 450, "Time's up! Click on Submit Solution to continue.");
    clock.timeleft.hide();
    clock.flag = false;
  } else if (step == hurrystep) {
    clock.timer.reset(190, 450, "Hurry! Only 10 seconds left!");
    clock.timeleft.hide();
  } else {
    clock.timeleft.reset(130, 450, step);
  }
}

}  // namespace

void startclock(gameclock& clock) {
  clock.timer.setRole(canvas::Role::Clock);
  clock.timeleft.setRole(canvas::Role::Clock);
  clock.start = clock.now = canvas::clockTime();
  clock.steadystart = canvas::steadyTime();
  clock.taken = 0;
  clock.tleft = gameseconds;
  clock.timer.reset(190, 450, "seconds left!");
  clock.timeleft.reset(120, 450, gameseconds);
  clock.flag = true;
  clock.shownstep = -1;
}

// Since the start the calendar has ticked floor(f + s) seconds, where s is
// the steady time gone and f the part of its second that the calendar had
// done at the start: so between floor(s) and ceil(s). The seconds it ticked
// since the last reading count while the total stays within that; beyond
// it the clock was set, and only the steady time counts, until the
// calendar's next tick counts again from there.
void counttime(gameclock& clock) {
  std::time_t was = clock.now;
  clock.now = canvas::clockTime();
  double gone = canvas::steadyTime() - clock.steadystart;
  int low = static_cast<int>(std::floor(gone)), high = static_cast<int>(std::ceil(gone));
  int ticked = clock.taken + static_cast<int>(std::difftime(clock.now, was));
  clock.taken = std::max(clock.taken, ticked >= low && ticked <= high ? ticked : low);
}

void tickclock(gameclock& clock) {
  if (clock.tleft > 0 && clock.flag) {
    counttime(clock);
    clock.tleft = gameseconds - clock.taken;
  }
  if (clock.tleft < 0) clock.tleft = 0;
  if (!clock.flag) return;
  int step = displaystep(clock.tleft);
  // Redrawing only on a change keeps the busy loop from repainting on every pass.
  if (step == clock.shownstep) return;
  clock.shownstep = step;
  showstep(clock, step);
}
