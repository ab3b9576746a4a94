#include "play/game.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "common/common.h"
#include "gfx/canvas.h"
#include "play/picking.h"
#include "play/play.h"
#include "play/speech.h"
#include "puzzle/puzzle.h"
#include "scores/scores.h"
#include "widgets/button.h"
#include "widgets/farewell.h"
#include "widgets/presses.h"

namespace {

enum class zone { none, board, back, exit, submit };

// The focus stops of the play screen, in Tab order.
enum stop { gridstop, wordstop, submitstop, backstop, exitstop };

// A ring around the word that the arrows reached in the list.
struct wordcursor {
  int at = 0;
  std::optional<Rectangle> ring;  // made when first shown
};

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
  wordcursor word = {};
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
  // Box and label go together: a label left for a moment under the focus
  // ring would be read as the focus.
  canvas::beginFrame();
  s.soln.hide();
  canvas::endFrame();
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
  sayresult(s.score, fateofscore());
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
  sayscoreline(s.score, fateofscore());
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

// The keys that read the board aloud, wherever on it the focus is; false
// for any other key.
bool readingkey(playscreen& s, char ch) {
  switch (ch) {
    case rowkey:
      sayrow(s.cursor.at);
      return true;
    case columnkey:
      saycolumn(s.cursor.at);
      return true;
    case wordskey:
      saywords(false);
      return true;
    case timekey:
      saytime(s.clock.tleft, s.submitted);
      return true;
    default:
      return false;
  }
}

bool isletter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// A letter moves the cursor to the next cell that holds it, picking nothing.
void jumpto(playscreen& s, char letter) {
  cell found = s.cursor.at;
  if (!jumpcell(found, letter)) {
    saynoletter(letter);
  } else if (found == s.cursor.at) {
    sayonlyletter(found);
  } else {
    movecursor(s, found, false);
  }
}

void pickbykey(playscreen& s) {
  togglecell(s.cells, s.cursor.at);
  saypicks({s.cursor.at}, ispicked(s.cells, s.cursor.at));
}

// The cursor moves on the grid, and Shift with the moves makes a run by
// keys, while the clock runs. Space and Enter pick as a click; only the
// Submit button submits. A letter jumps; the reading keys read. The other
// keys are the focus's. Once the clock has stopped the cursor still moves,
// so that the marks can be read, and picks nothing.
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
    movecursor(s, moved, e.xkey.shift && s.clock.flag);
    s.pressed.reset();
    return nochoice;
  }
  if (key != canvas::NoKey) return nottaken;
  char ch = canvas::charFromEvent(e);
  // Held, a letter goes on from one to the next, as a held arrow moves on.
  if (isletter(ch)) {
    jumpto(s, ch);
    return nochoice;
  }
  if (e.xkey.repeat) return nochoice;
  if (readingkey(s, ch)) return nochoice;
  if (ch != ' ' && ch != 13) return nottaken;
  if (s.clock.flag) pickbykey(s);
  return nochoice;
}

void showword(wordcursor& word, bool shown) {
  constexpr int ringwidth = 130, ringheight = 24;
  showring(word.ring, 425, 150 + 30 * word.at, ringwidth, ringheight, shown);
}

// Up and Down, Home and End move through the words; each is read as the
// ring reaches it.
int wordkey(playscreen& s, const XEvent& e) {
  if (!e.xkey.repeat && readingkey(s, canvas::charFromEvent(e))) return nochoice;
  int at = s.word.at;
  switch (canvas::keyFromEvent(e)) {
    case canvas::KeyUp:
      at = std::max(at - 1, 0);
      break;
    case canvas::KeyDown:
      at = std::min(at + 1, 9);
      break;
    case canvas::KeyHome:
      at = 0;
      break;
    case canvas::KeyEnd:
      at = 9;
      break;
    default:
      return nottaken;
  }
  s.word.at = at;
  showword(s.word, true);
  return nochoice;
}

int boardinput(playscreen& s, int stop, const XEvent& e) {
  if (e.type == canvas::KeyPress) return stop == wordstop ? wordkey(s, e) : boardkey(s, e);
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
  keys.stops = {{}, {}, {425, 460, 120, 40}, {150, 525, 200, 50}, {350, 525, 200, 50}};
  keys.band = [&s](int x, int y) { return zonestop(s, x, y); };
  // The grid stays, so that its marks can be read after the submission.
  keys.live = [&s](int at) { return at != submitstop || !s.submitted; };
  // No key leaves a game running by itself, nor makes one the next key
  // that picks a letter: Escape only drops a run or a drag.
  keys.eachpass = [&s] {
    tickclock(s.clock);
    if (s.scorewaits) retrywaitingscore(s);
    if (s.drag.active && !s.clock.flag) enddrag(s.cells, s.drag, false);
  };
  keys.area = [&s](int stop, const XEvent& e, bool) { return boardinput(s, stop, e); };
  keys.showarea = [&s](int stop, bool shown) {
    if (stop == gridstop) showcursor(s.cursor, shown);
    if (stop == wordstop) showword(s.word, shown);
  };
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
  saywords(true);
  tally score;
  resultlines result;
  playscreen screen{load, cells, soln, clock, score, result, false, false, 0, {}, {}, {}, {}};
  runloop(screen);
}

void playgame() {
  entername();
  chooselevel();
  getgrid(level);
  playpuzzle();
}
