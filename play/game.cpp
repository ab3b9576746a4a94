#include "play/game.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "common/common.h"
#include "gfx/canvas.h"
#include "play/picking.h"
#include "play/play.h"
#include "puzzle/puzzle.h"
#include "scores/scores.h"
#include "widgets/button.h"
#include "widgets/farewell.h"
#include "widgets/presses.h"

namespace {

enum class zone { none, board, back, exit, submit };

// The focus stops of the play screen, in Tab order.
enum stop { gridstop, submitstop, backstop, exitstop };

struct playscreen {
  Text& load;
  board& cells;
  Button& soln;
  gameclock& clock;
  tally& score;
  resultlines& result;
  bool submitted = false;   // soln is hidden from then on
  bool scorewaits = false;  // the table was busy: its lock is tried again each second
  std::time_t lasttry = 0;  // the calendar's second of the last try
  boardcursor cursor = {};
  boarddrag drag = {};
  // What the press that put the cursor on its letter did there, picked or
  // dropped, until the next key: a run begun then goes on from that press.
  std::optional<bool> pressed;
};

bool within(int v, int low, int high) { return v >= low && v <= high; }

// Tested in this order; the Submit zone is 10 pixels narrower on each side
// than its drawn box.
zone zonefor(int x, int y, bool flag, bool submitted) {
  if (flag && onboard(x, y)) return zone::board;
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

scorefate fateofscore() {
  if (scorewaiting()) return scorefate::waiting;
  return scorelost() ? scorefate::lost : scorefate::recorded;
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
  // Input made while the player waited for the marking and the recording
  // was not made on the result: a click on Back then would take the result
  // away unseen. What comes from here on acts once the result is up.
  canvas::screenReady();
  s.score.points += s.clock.tleft - 120;
  s.scorewaits = scorewaiting();
  s.lasttry = canvas::clockTime();
  showresult(s.score, s.load, s.result, fateofscore());
}

// Once a second while the result is up, as long as the score waits for a
// busy table: reading the calendar clock is what makes the idle poll wake at
// its next second, and nothing else on the result screen does.
void retrywaitingscore(playscreen& s) {
  std::time_t now = canvas::clockTime();
  if (now == s.lasttry) return;
  s.lasttry = now;
  if (!retryscore()) return;
  s.scorewaits = false;
  showscoreline(s.score, s.load, fateofscore());
}

int zonestop(const playscreen& s, int x, int y) {
  switch (zonefor(x, y, s.clock.flag, s.submitted)) {
    case zone::back:
      return backstop;
    case zone::exit:
      return exitstop;
    case zone::submit:
      return submitstop;
    default:
      return nochoice;
  }
}

// Shift held with a move goes on with the run.
bool continuesrun(const boarddrag& drag, const XEvent& e) {
  cell ignored;
  return drag.bykeys && e.xkey.shift && movecell(ignored, canvas::keyFromEvent(e));
}

// A mouse drag leaves the cursor on the last letter it took, ready to go
// on from there by keys.
void finishdrag(playscreen& s) {
  bool bymouse = !s.drag.bykeys;
  enddrag(s.cells, s.drag, s.clock.flag);
  if (!bymouse) return;
  s.cursor.at = s.drag.reach.end;
  s.pressed = s.drag.picks;
}

// A run goes on for as long as Shift comes with the moves, let go between
// them or not, so that Sticky Keys make runs too; letting Shift go changes
// nothing. Escape drops a run or a drag, picking nothing. Any other key
// ends it and picks what it covers; Enter and Space then do nothing more.
bool endsdrag(playscreen& s, const XEvent& e) {
  canvas::Key key = canvas::keyFromEvent(e);
  char ch = canvas::charFromEvent(e);
  if (!s.drag.active || continuesrun(s.drag, e) || key == canvas::KeyShiftUp) return false;
  if (key == canvas::KeyEscape) {
    canceldrag(s.cells, s.drag);
    return true;
  }
  bool run = s.drag.bykeys;
  finishdrag(s);
  return run && (ch == 13 || ch == ' ');
}

void movecursor(playscreen& s, cell moved, bool shift) {
  if (shift && !s.drag.active && !(moved == s.cursor.at)) {
    startrun(s.cells, s.drag, s.cursor.at, s.pressed);
  }
  s.cursor.at = moved;
  if (shift && s.drag.active) extendrun(s.cells, s.drag, moved);
  showcursor(s.cursor, true);
}

// The cursor moves on the grid, and Shift with the moves makes a run by
// keys. Space and Enter pick as a click; only the Submit button submits. The
// other keys are the focus's.
int boardkey(playscreen& s, const XEvent& e) {
  std::optional<bool> pressed = std::exchange(s.pressed, std::nullopt);
  if (endsdrag(s, e)) return nochoice;
  canvas::Key key = canvas::keyFromEvent(e);
  if (key == canvas::KeyShiftUp) {
    s.pressed = pressed;  // Shift alone, before the arrow it goes with
    return nottaken;
  }
  cell moved = s.cursor.at;
  if (movecell(moved, key)) {
    s.pressed = pressed;
    movecursor(s, moved, e.xkey.shift);
    s.pressed.reset();
    return nochoice;
  }
  if (key != canvas::NoKey) return nottaken;
  if (e.xkey.repeat) return nochoice;
  char ch = canvas::charFromEvent(e);
  if (ch != ' ' && ch != 13) return nottaken;
  togglecell(s.cells, s.cursor.at);
  return nochoice;
}

int boardinput(playscreen& s, const XEvent& e, bool) {
  if (e.type == canvas::KeyPress) return boardkey(s, e);
  // A drag ends with any other press, even one whose release was lost.
  if (s.drag.active && e.type == canvas::ButtonPress) finishdrag(s);
  cell at;
  switch (e.type) {
    case canvas::ButtonPress:
      s.pressed.reset();
      if (!s.clock.flag || !cellat(e.xbutton.x, e.xbutton.y, at)) return nottaken;
      s.cursor.at = at;  // the keys go on from the letter last pressed
      startdrag(s.cells, s.drag, e.xbutton.x, e.xbutton.y);
      s.pressed = s.drag.picks;
      return nochoice;
    case canvas::PressCancelled:
      if (s.drag.active && !s.drag.bykeys) canceldrag(s.cells, s.drag);
      return nochoice;
    case canvas::MotionDrag:
    case canvas::ButtonRelease:
      if (!s.drag.active || s.drag.bykeys) return nochoice;
      followdrag(s.cells, s.drag, e.xbutton.x, e.xbutton.y);
      if (e.type == canvas::ButtonRelease) finishdrag(s);
      return nochoice;
    default:
      return nottaken;
  }
}

pressscreen playkeys(playscreen& s) {
  pressscreen keys;
  keys.stops = {{}, {425, 460, 120, 40}, {150, 525, 200, 50}, {350, 525, 200, 50}};
  keys.band = [&s](int x, int y) { return zonestop(s, x, y); };
  keys.live = [&s](int at) {
    return at == gridstop ? s.clock.flag : at != submitstop || !s.submitted;
  };
  // No key leaves a game running by itself, nor makes one the next key
  // that picks a letter: Escape only drops a run or a drag.
  keys.eachpass = [&s] {
    tickclock(s.clock);
    if (s.scorewaits) retrywaitingscore(s);
    if (s.drag.active && !s.clock.flag) enddrag(s.cells, s.drag, false);
  };
  keys.area = [&s](const XEvent& e, bool shown) { return boardinput(s, e, shown); };
  keys.showarea = [&s](bool shown) { showcursor(s.cursor, shown); };
  return keys;
}

void runloop(playscreen& s) {
  pressloop loop(playkeys(s));
  for (;;) {
    int choice = loop.next();
    if (s.drag.active) enddrag(s.cells, s.drag, s.clock.flag);
    if (choice == backstop || choice == exitstop) dropwaitingscore();
    switch (choice) {
      case backstop:
        clearboxes(s.cells);
        return;
      case exitstop:
        slidefarewell(s.load, 200, 580);
        std::exit(0);
      case submitstop:
        submitsolution(s);
        loop.screen().escapechoice = backstop;
        break;
      default:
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
  playscreen screen{load, cells, soln, clock, score, result, false, false, 0, {}, {}, {}};
  runloop(screen);
}

void playgame() {
  entername();
  chooselevel();
  getgrid(level);
  playpuzzle();
}
