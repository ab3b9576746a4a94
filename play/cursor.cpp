#include <algorithm>

#include "play/picking.h"

namespace {

constexpr int lastcell = 14;
// Inside the 19 by 19 square of a picked cell, outside the widest letter.
constexpr int ringside = 15;

}  // namespace

bool cellat(int x, int y, cell& at) {
  if (x < 40 || x > 339 || y < 140 || y > 439) return false;
  at = {(x - 40) / 20, (y - 140) / 20};
  return true;
}

bool movecell(cell& at, canvas::Key key) {
  switch (key) {
    case canvas::KeyUp:
      at.r = std::max(at.r - 1, 0);
      return true;
    case canvas::KeyDown:
      at.r = std::min(at.r + 1, lastcell);
      return true;
    case canvas::KeyLeft:
      at.c = std::max(at.c - 1, 0);
      return true;
    case canvas::KeyRight:
      at.c = std::min(at.c + 1, lastcell);
      return true;
    case canvas::KeyHome:
      at.c = 0;
      return true;
    case canvas::KeyEnd:
      at.c = lastcell;
      return true;
    default:
      return false;
  }
}

void showcursor(boardcursor& cursor, bool shown) {
  if (!shown) {
    if (cursor.ring) cursor.ring->hide();
    return;
  }
  canvas::beginFrame();
  Rectangle ring(50 + 20 * cursor.at.c, 150 + 20 * cursor.at.r, ringside, ringside);
  ring.setColor(canvas::focusColor);
  cursor.ring ? * cursor.ring = ring : cursor.ring.emplace(ring);
  canvas::endFrame();
}
