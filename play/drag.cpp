#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "play/picking.h"

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

// Puts back what the preview took away and removes what it added.
void clearpreview(board& cells, boarddrag& drag) {
  for (cell at : drag.hidden) cells.boxes[at.c][at.r]->show();
  drag.hidden.clear();
  drag.previews.clear();
}

// The cells still to take: after the anchor, which a press has already
// taken, or all of them for a run by keys.
std::vector<cell> rest(const boarddrag& drag) {
  std::vector<cell> cells = segment(drag.anchor, drag.end);
  if (!drag.bykeys) cells.erase(cells.begin());
  return cells;
}

bool pastthreshold(const boarddrag& drag, int x, int y) {
  return std::abs(x - drag.pressx) > dragthreshold || std::abs(y - drag.pressy) > dragthreshold;
}

void showpreview(board& cells, boarddrag& drag) {
  canvas::beginFrame();
  clearpreview(cells, drag);
  for (cell at : rest(drag)) {
    auto& slot = cells.boxes[at.c][at.r];
    if (slot) {
      slot->hide();
      drag.hidden.push_back(at);
    } else {
      drag.previews.push_back(newsquare(at.c, at.r));
    }
  }
  canvas::endFrame();
}

}  // namespace

bool online(cell from, cell to) {
  int dc = to.c - from.c, dr = to.r - from.r;
  return dc == 0 || dr == 0 || std::abs(dc) == std::abs(dr);
}

std::vector<cell> segment(cell from, cell to) {
  int dc = sign(to.c - from.c), dr = sign(to.r - from.r);
  int steps = std::max(std::abs(to.c - from.c), std::abs(to.r - from.r));
  std::vector<cell> cells;
  for (int i = 0; i <= steps; ++i) cells.push_back({from.c + i * dc, from.r + i * dr});
  return cells;
}

// The pointer's path is followed a unit at a time, so that a fast move
// between two reports still passes every cell it crossed.
cell followpointer(cell anchor, cell end, int x0, int y0, int x1, int y1) {
  int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 1; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    int x = static_cast<int>(std::lround(x0 + t * (x1 - x0)));
    int y = static_cast<int>(std::lround(y0 + t * (y1 - y0)));
    cell at;
    if (cellat(x, y, at) && online(anchor, at)) end = at;
  }
  return end;
}

void startdrag(board& cells, boarddrag& drag, int x, int y) {
  cell at;
  cellat(x, y, at);
  togglecell(cells, at);
  drag = {};
  drag.active = true;
  drag.anchor = drag.end = at;
  drag.pressx = drag.x = x;
  drag.pressy = drag.y = y;
}

// Until the threshold is passed the pointer is not followed at all; then
// its way is taken from the press on, so no cell it crossed is missed.
void followdrag(board& cells, boarddrag& drag, int x, int y) {
  if (!drag.moved && !pastthreshold(drag, x, y)) return;
  drag.moved = true;
  cell end = followpointer(drag.anchor, drag.end, drag.x, drag.y, x, y);
  drag.x = x;
  drag.y = y;
  if (end == drag.end) return;
  drag.end = end;
  showpreview(cells, drag);
}

void startrun(boarddrag& drag, cell at) {
  drag = {};
  drag.active = true;
  drag.bykeys = true;
  drag.anchor = drag.end = at;
}

void extendrun(board& cells, boarddrag& drag, cell to) {
  if (!online(drag.anchor, to)) return;
  drag.end = to;
  showpreview(cells, drag);
}

void enddrag(board& cells, boarddrag& drag, bool pick) {
  drag.active = false;
  if (rest(drag).empty()) return;
  canvas::beginFrame();
  clearpreview(cells, drag);
  if (pick) {
    for (cell at : rest(drag)) togglecell(cells, at);
  }
  canvas::endFrame();
  drag.end = drag.anchor;
}
