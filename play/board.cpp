#include <new>
#include <string>

#include "play/common.h"
#include "play/game.h"
#include "puzzle/puzzle.h"

namespace {

double cellx(int c) { return 50 + 20 * c; }
double celly(int r) { return 150 + 20 * r; }

}  // namespace

void drawboard(board& cells) {
  for (int k = 0; k < 10; ++k) cells.list[k].reset(425, 150 + 30 * k, words[k]);
  // One repaint per row keeps the board quick to appear while still showing it fill in.
  for (int r = 0; r < 15; ++r) {
    canvas::beginFrame();
    for (int c = 0; c < 15; ++c)
      cells.textgrid[r][c].reset(cellx(c), celly(r), std::string(1, grid[r][c]));
    canvas::endFrame();
  }
}

std::unique_ptr<Rectangle> newsquare(int c, int r) {
  std::unique_ptr<Rectangle> square(new (std::nothrow) Rectangle(cellx(c), celly(r), 19, 19));
  if (!square) quitonerror("out of memory for a square on the board");
  return square;
}

void togglecell(board& cells, int x, int y) {
  int c = (x - 40) / 20;
  int r = (y - 140) / 20;
  auto& slot = cells.boxes[c][r];
  if (slot)
    slot.reset();
  else
    slot = newsquare(c, r);
}

void clearboxes(board& cells) {
  for (auto& column : cells.boxes) {
    for (auto& slot : column) slot.reset();
  }
}
