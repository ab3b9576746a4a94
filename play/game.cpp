#include "play/game.h"

#include <cstdlib>

#include "app/button.h"
#include "gfx/canvas.h"
#include "play/common.h"
#include "play/play.h"
#include "puzzle/puzzle.h"
#include "scores/scores.h"

namespace {

enum class zone { none, board, back, exit, submit };

struct playscreen {
  Text& load;
  board& cells;
  Button& soln;
  gameclock& clock;
  tally& score;
  resultlines& result;
  bool submitted = false;  // soln is hidden from then on
};

bool within(int v, int low, int high) { return v >= low && v <= high; }

// Tested in this order; the Submit zone is 10 pixels narrower on each side
// than its drawn box.
zone zonefor(int x, int y, bool flag, bool submitted) {
  if (flag && within(x, 40, 339) && within(y, 140, 439)) return zone::board;
  if (within(x, 50, 250) && within(y, 500, 550)) return zone::back;
  if (within(x, 251, 450) && within(y, 500, 550)) return zone::exit;
  if (!submitted && within(x, 375, 475) && within(y, 440, 480)) return zone::submit;
  return zone::none;
}

// While the play screen is up the error stop writes into its status line.
struct statusguard {
  explicit statusguard(Text& load) { statusline = &load; }
  ~statusguard() { statusline = nullptr; }
  statusguard(const statusguard&) = delete;
  statusguard& operator=(const statusguard&) = delete;
};

void blink(Text& text, double pause) {
  for (int i = 0; i < 3; ++i) {
    text.hide();
    canvas::wait(pause);
    text.show();
    canvas::wait(pause);
  }
}

[[noreturn]] void farewell(Text& load) {
  load.reset(200, 580, "Thank you for playing!");
  canvas::wait(0.5);
  for (int step = 0; step < 100; ++step) load.move(1, 0);
  canvas::wait(0.5);
  std::exit(0);
}

void submitsolution(playscreen& s) {
  s.clock.flag = false;
  s.clock.timer.reset(190, 450, "Time taken: ");
  s.clock.timeleft.reset(240, 450, 120 - s.clock.tleft);
  s.soln.hide();
  s.submitted = true;
  s.load.reset(250, 580, "Please wait while your score is being calculated");
  blink(s.load, 0.3);
  markboard(s.cells, s.score);
  // The table keeps the letter score; the time only counts on the screen.
  recordscore(level, s.score.points);
  s.score.points += s.clock.tleft - 120;
  showresult(s.score, s.load, s.result);
}

void runloop(playscreen& s) {
  XEvent e;
  canvas::screenReady();
  for (;;) {
    tickclock(s.clock);
    if (!canvas::checkEvent(e) || !canvas::mouseButtonPressEvent(e)) continue;
    int x = e.xbutton.x;
    int y = e.xbutton.y;
    switch (zonefor(x, y, s.clock.flag, s.submitted)) {
      case zone::board:
        togglecell(s.cells, x, y);
        break;
      case zone::back:
        clearboxes(s.cells);
        return;
      case zone::exit:
        farewell(s.load);
      case zone::submit:
        submitsolution(s);
        break;
      case zone::none:
        break;
    }
  }
}

}  // namespace

void playpuzzle() {
  Text load(250, 550, "Please wait while the wordsearch loads...");
  statusguard guard(load);
  board cells;
  drawboard(cells);
  load.reset(250, 550, "Lets Play!");
  blink(load, 0.25);
  load.hide();
  canvas::beginFrame();
  Button b1(150, 525, "Back to main menu");
  Button b2(350, 525, "Exit");
  Button soln(425, 460, 120, 40, "Submit Solution");
  canvas::endFrame();
  gameclock clock;
  startclock(clock);
  tally score;
  resultlines result;
  playscreen screen{load, cells, soln, clock, score, result};
  runloop(screen);
}

void playgame() {
  entername();
  chooselevel();
  getgrid(level);
  playpuzzle();
}
