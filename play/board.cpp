/*
 * Draws the word list and letter grid, and keeps which cells are picked. A cell is picked exactly
 * while its slot in boxes holds a square, so there is no separate flag to keep in step. The slots
 * go by column then row, the letters by row then column.
 */
#include <new>
#include <string>

#include "common/common.h"
#include "play/game.h"
#include "play/picking.h"
#include "puzzle/puzzle.h"

void drawboard(board& cells) {
  for (int k = 0; k < 10; ++k) {
    cells.list[k].setRole(canvas::Role::ListItem);
    cells.list[k].reset(425, 150 + 30 * k, words[k]);
  }
  // One repaint per row keeps the board quick to appear while still showing it fill in.
  for (int r = 0; r < 15; ++r) {
    canvas::beginFrame();
    for (int c = 0; c < 15; ++c) {
      cells.textgrid[r][c].setRole(canvas::Role::Cell, canvas::CellPlace{r, c});
      cells.textgrid[r][c].reset(columnx(c), rowy(r), std::string(1, grid[r][c]));
    }
    canvas::endFrame();
  }
}

std::unique_ptr<Rectangle> newsquare(int c, int r) {
  // The nothrow form gives null when memory runs out, which the check below needs.
  std::unique_ptr<Rectangle> square(new (std::nothrow) Rectangle(columnx(c), rowy(r), 19, 19));
  if (!square) quitonerror("out of memory for a square on the board");
  square->setRole(canvas::Role::Pick, canvas::CellPlace{r, c}, "picked");
  return square;
}

void togglecell(board& cells, cell at) {
  auto& slot = cells.boxes[at.c][at.r];
  if (slot)
    slot.reset();
  else
    slot = newsquare(at.c, at.r);
}

bool ispicked(const board& cells, cell at) { return cells.boxes[at.c][at.r] != nullptr; }

// Setting a state the cell already has changes nothing.
void setpicked(board& cells, cell at, bool picked) {
  if (ispicked(cells, at) != picked) togglecell(cells, at);
}

// A point off the board is ignored; (65, 150) toggles column 1, row 0.
void togglecell(board& cells, int x, int y) {
  cell at;
  if (cellat(x, y, at)) togglecell(cells, at);
}

// Empties each slot, leaving the letters in place.
void clearboxes(board& cells) {
  for (auto& column : cells.boxes) {
    for (auto& slot : column) slot.reset();
  }
}
