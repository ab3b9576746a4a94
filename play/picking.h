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

// The cell under a point of the board area (x 40..339, y 140..439, bounds
// inclusive); false outside it.
bool cellat(int x, int y, cell& at);
// The centre of a column's and of a row's cells.
int columnx(int c);
int rowy(int r);
// As a click on the cell's letter.
void togglecell(board& cells, cell at);

// Moves a cell by an arrow, or to the row's first or last cell by Home or
// End; it stops at the edges. False, and no move, for any other key.
bool movecell(cell& at, canvas::Key key);

// Whether to lies on the row, the column or a diagonal through from.
bool online(cell from, cell to);
// The cells from from to to along their line, both ends included, in that
// order; to must lie on a line through from.
std::vector<cell> segment(cell from, cell to);
// Where a drag from anchor ends after the pointer went straight from
// (x0, y0) to (x1, y1): the last cell on a line through anchor that it
// passed, or end if it passed none.
cell followpointer(cell anchor, cell end, int x0, int y0, int x1, int y1);

// A ring inside the cell's square, in the focus colour, so that it shows on
// a picked or marked cell and leaves the letter clear.
struct boardcursor {
  cell at;
  std::optional<Rectangle> ring;  // made when first shown
};
void showcursor(boardcursor& cursor, bool shown);

// While the button is held, the cells that the release would pick are shown
// as picked: a square on each cell not picked yet, none on each picked one.
struct boarddrag {
  bool active = false;
  cell anchor, end;
  int x = 0, y = 0;  // where the pointer was last
  std::vector<std::unique_ptr<Rectangle>> previews;
  std::vector<cell> hidden;  // picked cells of the segment, their squares hidden
};

// A press on the board picks or drops its letter as a click does and starts
// a drag there.
void startdrag(board& cells, boarddrag& drag, int x, int y);
void followdrag(board& cells, boarddrag& drag, int x, int y);
// Ends the drag: picks or drops each further letter of its segment in order
// from the press, as clicks would, or, when pick is false, only takes the
// preview away.
void enddrag(board& cells, boarddrag& drag, bool pick);
