/*
 * Works out where the board's keyboard cursor goes and draws its ring. The two move functions only
 * change the cell they are given, so a caller can try a move on a copy, then store it and call
 * showcursor.
 */
#include <algorithm>
#include <cctype>

#include "play/picking.h"
#include "puzzle/puzzle.h"
#include "widgets/presses.h"

namespace {

constexpr int lastcell = 14;
// Inside the 19 by 19 square of a picked cell, outside the widest letter.
constexpr int ringside = 15;

}  // namespace

bool movecell(cell& at, canvas::Key key) {
  struct step {
    canvas::Key key;
    int rows, columns;
  };
  // Home and End go a whole row's width, which the edges stop at its ends.
  static constexpr step steps[] = {{canvas::KeyUp, -1, 0},          {canvas::KeyDown, 1, 0},
                                   {canvas::KeyLeft, 0, -1},        {canvas::KeyRight, 0, 1},
                                   {canvas::KeyHome, 0, -lastcell}, {canvas::KeyEnd, 0, lastcell}};
  for (const step& each : steps) {
    if (each.key != key) continue;
    // End from column 3 gives 17, clamped to 14. A move stopped by an edge still returns true, so
    // the key counts as taken.
    at.r = std::clamp(at.r + each.rows, 0, lastcell);
    at.c = std::clamp(at.c + each.columns, 0, lastcell);
    return true;
  }
  return false;
}

bool jumpcell(cell& at, char letter) {
  char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  constexpr int cells = (lastcell + 1) * (lastcell + 1);
  int from = at.r * (lastcell + 1) + at.c;
  // The starting cell comes last, at i == cells, so success with at unchanged means no other cell
  // holds the letter.
  for (int i = 1; i <= cells; ++i) {
    int index = (from + i) % cells;
    cell next{index % (lastcell + 1), index / (lastcell + 1)};
    if (grid[next.r][next.c] != wanted) continue;
    at = next;
    return true;
  }
  return false;
}

void showcursor(boardcursor& cursor, bool shown) {
  if (!shown) {
    showring(cursor.ring, 0, 0, 0, 0, false);
    return;
  }
  canvas::beginFrame();
  // The ring's place is read from cursor.at here, so at must be updated before the call.
  showring(cursor.ring, columnx(cursor.at.c), rowy(cursor.at.r), ringside, ringside, true);
  canvas::endFrame();
}
