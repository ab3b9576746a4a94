#include "play/picking.h"

namespace {

// The board's letters stand in 20-pixel cells, the first one's top left at
// (40, 140); each letter is drawn at its cell's centre.
constexpr int boardleft = 40, boardtop = 140, cellsize = 20, side = 15;
constexpr int boardright = boardleft + side * cellsize - 1;
constexpr int boardbottom = boardtop + side * cellsize - 1;

}  // namespace

int columnx(int c) { return boardleft + cellsize / 2 + cellsize * c; }
int rowy(int r) { return boardtop + cellsize / 2 + cellsize * r; }

bool onboard(int x, int y) {
  return x >= boardleft && x <= boardright && y >= boardtop && y <= boardbottom;
}

bool cellat(int x, int y, cell& at) {
  if (!onboard(x, y)) return false;
  at = {(x - boardleft) / cellsize, (y - boardtop) / cellsize};
  return true;
}
