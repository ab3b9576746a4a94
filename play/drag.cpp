#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "play/picking.h"
#include "play/speech.h"

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

cell stepfrom(cell from, cell to) { return {sign(to.c - from.c), sign(to.r - from.r)}; }

// Whether to lies on the line of step through anchor, on either side of it.
bool onsameline(cell anchor, cell step, cell to) {
  if (!online(anchor, to)) return false;
  cell way = stepfrom(anchor, to);
  return way == cell{} || way == step || way == cell{-step.c, -step.r};
}

// Puts back what the preview took away and removes what it added.
void clearpreview(board& cells, boarddrag& drag) {
  for (cell at : drag.hidden) cells.boxes[at.c][at.r]->show();
  drag.hidden.clear();
  drag.previews.clear();
}

// The cells still to take: all that it covers, but for a first letter
// already taken.
std::vector<cell> rest(const boarddrag& drag) {
  std::vector<cell> cells = segment(drag.anchor, drag.reach.end);
  if (drag.anchortaken) cells.erase(cells.begin());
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
    if (slot && !drag.picks) {
      slot->hide();
      drag.hidden.push_back(at);
    } else if (!slot && drag.picks) {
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
  cell step = stepfrom(from, to);
  int steps = std::max(std::abs(to.c - from.c), std::abs(to.r - from.r));
  std::vector<cell> cells;
  for (int i = 0; i <= steps; ++i) cells.push_back({from.c + i * step.c, from.r + i * step.r});
  return cells;
}

namespace {

// Of the eight ways from a letter to its neighbours, the one nearest to the
// way from a to b: along a row or column when the other part is less than
// tan(22.5 degrees), 0.414 of it, and otherwise a diagonal.
cell nearestway(spot a, spot b) {
  int dx = b.x - a.x, dy = b.y - a.y;
  constexpr int per = 1000, tan22 = 414;
  if (std::abs(dy) * per < std::abs(dx) * tan22) dy = 0;
  if (std::abs(dx) * per < std::abs(dy) * tan22) dx = 0;
  return {sign(dx), sign(dy)};
}

}  // namespace

// The pointer's path is followed a unit at a time, so that a fast move
// between two reports still passes every cell it crossed. The line is
// taken from the way the hand moves, not from the first cell it touches,
// since a diagonal drag passes a row's or a column's cell at each corner;
// once taken, a hand that drifts off it neither turns the drag nor loses
// what it reached.
dragreach followpointer(cell anchor, spot press, dragreach from, spot a, spot b) {
  dragreach reach = from;
  int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
  for (int i = 1; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    spot p{static_cast<int>(std::lround(a.x + t * (b.x - a.x))),
           static_cast<int>(std::lround(a.y + t * (b.y - a.y)))};
    cell at;
    if (!cellat(p.x, p.y, at)) continue;
    if (reach.step == cell{}) {
      cell way = nearestway(press, p);
      if (at == anchor || stepfrom(anchor, at) != way || !online(anchor, at)) continue;
      reach.step = way;
    } else if (!onsameline(anchor, reach.step, at)) {
      continue;
    }
    reach.end = at;
  }
  return reach;
}

void startdrag(board& cells, boarddrag& drag, int x, int y) {
  cell at;
  cellat(x, y, at);
  drag = {};
  drag.picks = !ispicked(cells, at);
  togglecell(cells, at);
  drag.active = true;
  drag.anchortaken = true;
  drag.anchor = drag.reach.end = at;
  drag.pressx = drag.x = x;
  drag.pressy = drag.y = y;
}

// Until the threshold is passed the pointer is not followed at all; then
// its way is taken from the press on, so no cell it crossed is missed.
void followdrag(board& cells, boarddrag& drag, int x, int y) {
  if (!drag.moved && !pastthreshold(drag, x, y)) return;
  drag.moved = true;
  dragreach reach =
      followpointer(drag.anchor, {drag.pressx, drag.pressy}, drag.reach, {drag.x, drag.y}, {x, y});
  drag.x = x;
  drag.y = y;
  bool further = !(reach.end == drag.reach.end);
  drag.reach = reach;
  if (further) showpreview(cells, drag);
}

void startrun(const board& cells, boarddrag& drag, cell at, std::optional<bool> clicked) {
  drag = {};
  drag.active = true;
  drag.bykeys = true;
  drag.anchortaken = clicked.has_value();
  drag.picks = clicked.value_or(!ispicked(cells, at));
  drag.anchor = drag.reach.end = at;
}

void extendrun(board& cells, boarddrag& drag, cell to) {
  if (!online(drag.anchor, to)) return;
  drag.reach.end = to;
  showpreview(cells, drag);
}

// A drag picked or dropped its first letter as it began, so what it
// changed is said whole as it ends.
void enddrag(board& cells, boarddrag& drag, bool pick) {
  drag.active = false;
  if (!rest(drag).empty()) {
    canvas::beginFrame();
    clearpreview(cells, drag);
    if (pick) {
      for (cell at : rest(drag)) setpicked(cells, at, drag.picks);
    }
    canvas::endFrame();
  }
  if (pick && (drag.anchortaken || !rest(drag).empty()))
    saypicks(segment(drag.anchor, drag.reach.end), drag.picks);
}

void canceldrag(board& cells, boarddrag& drag) {
  canvas::beginFrame();
  enddrag(cells, drag, false);
  if (drag.anchortaken && !drag.bykeys) setpicked(cells, drag.anchor, !drag.picks);
  canvas::endFrame();
}
