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
  clock.start = canvas::clockTime();
  clock.tleft = gameseconds;
  clock.timer.reset(190, 450, "seconds left!");
  clock.timeleft.reset(120, 450, gameseconds);
  clock.flag = true;
  clock.shownstep = -1;
}

void tickclock(gameclock& clock) {
  if (clock.tleft > 0 && clock.flag) {
    clock.now = canvas::clockTime();
    clock.tleft = gameseconds - static_cast<int>(std::trunc(std::difftime(clock.now, clock.start)));
  }
  if (clock.tleft < 0) clock.tleft = 0;
  // A wall clock set back during play must not hand out extra time.
  if (clock.tleft > gameseconds) clock.tleft = gameseconds;
  if (!clock.flag) return;
  int step = displaystep(clock.tleft);
  // Redrawing only on a change keeps the busy loop from repainting on every pass.
  if (step == clock.shownstep) return;
  clock.shownstep = step;
  showstep(clock, step);
}
