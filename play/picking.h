// Picking letters without a click for each: the board's keyboard cursor,
// and a drag along a row, column or diagonal.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gfx/canvas.h"
#include "play/game.h"

struct cell {
  int c = 0, r = 0;  // column and row, 0 to 14
  bool operator==(const cell&) const = default;
};

// Whether a point lies on the board's letters (x 40..339, y 140..439,
// bounds inclusive), and the cell under it; false outside it.
bool onboard(int x, int y);
bool cellat(int x, int y, cell& at);
// The centre of a column's and of a row's cells.
int columnx(int c);
int rowy(int r);
// As a click on the cell's letter.
void togglecell(board& cells, cell at);
// Whether the cell is picked, and picking or dropping it whatever it was.
bool ispicked(const board& cells, cell at);
void setpicked(board& cells, cell at, bool picked);

// Moves a cell by an arrow, or to the row's first or last cell by Home or
// End; it stops at the edges. False, and no move, for any other key.
bool movecell(cell& at, canvas::Key key);

// Moves a cell to the next one after it in reading order that holds the
// letter, in either case, wrapping round; false, and no move, when no cell
// holds it.
bool jumpcell(cell& at, char letter);

// Whether to lies on the row, the column or a diagonal through from.
bool online(cell from, cell to);
// The cells from from to to along their line, both ends included, in that
// order; to must lie on a line through from.
std::vector<cell> segment(cell from, cell to);

// A point in the game's units.
struct spot {
  int x = 0, y = 0;
};

// How far a drag from its first letter reaches, and along which line: step
// is the move from one of its letters to the next, {0, 0} until it first
// reaches past its first letter. From then on it keeps that line, either
// way from its first letter.
struct dragreach {
  cell end;
  cell step = {};
  bool operator==(const dragreach&) const = default;
};
// Where a drag pressed at press, on the letter anchor, reaches after the
// pointer went straight from a to b: the last cell it passed on its line,
// or where it reached before if it passed none. The line is the one the
// pointer's way from the press points along, to the nearest eighth of a
// turn, once it reaches a letter on that line.
dragreach followpointer(cell anchor, spot press, dragreach from, spot a, spot b);

// A ring inside the cell's square, in the focus colour, so that it shows on
// a picked or marked cell and leaves the letter clear.
struct boardcursor {
  cell at;
  std::optional<Rectangle> ring;  // made when first shown
};
void showcursor(boardcursor& cursor, bool shown);

// How far, in units, the pointer must go from the press before the press
// becomes a drag: the desktop's 8 pixels at scale 1, and units grow with
// the desktop's scale. A hand that shakes less than this clicks.
constexpr int dragthreshold = 8;

// While the button is held, the cells that the release would take are
// shown as they will be: all picked when the drag's first letter was not
// picked before it, and all dropped when it was. Shift with the arrows makes
// the same kind of run by keys.
struct boarddrag {
  bool active = false;
  bool bykeys = false;       // a run of Shift and arrows
  bool anchortaken = false;  // the first letter was taken already, by the press that began it
  bool picks = true;         // it picks the letters it covers; else it drops them
  bool moved = false;        // past the threshold; until then the press is a click
  cell anchor;
  dragreach reach;
  int pressx = 0, pressy = 0;  // where the press was
  int x = 0, y = 0;            // where the pointer was last followed from
  std::vector<std::unique_ptr<Rectangle>> previews;
  std::vector<cell> hidden;  // picked cells of the segment, their squares hidden
};

// A press on the board picks or drops its letter as a click does and starts
// a drag there, which follows the pointer once it is past the threshold.
void startdrag(board& cells, boarddrag& drag, int x, int y);
void followdrag(board& cells, boarddrag& drag, int x, int y);
// A run by keys from the letter at, which it picks or drops with the rest.
// A run that goes on from a click on that letter leaves it as the click
// did, and does to the others what the click did to it: clicked tells
// whether the click picked it.
void startrun(const board& cells, boarddrag& drag, cell at, std::optional<bool> clicked = {});
// The cursor moved to: the run reaches it if it lies on a line through the
// run's first letter, and otherwise stays where it reached last.
void extendrun(board& cells, boarddrag& drag, cell to);
// Ends the drag or run: picks or drops every letter it covers, or, when
// pick is false, only takes the preview away.
void enddrag(board& cells, boarddrag& drag, bool pick);
// As enddrag without picking, and a drag's press is undone too: the drag
// leaves the board as it found it.
void canceldrag(board& cells, boarddrag& drag);
