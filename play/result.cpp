#include <string>

#include "play/game.h"
#include "puzzle/puzzle.h"

namespace {

constexpr int lightgreen = 10;
constexpr int lightred = 12;
constexpr int black = 0;

void markcell(board& cells, tally& score, int c, int r) {
  auto& slot = cells.boxes[c][r];
  bool wordletter = gridsolution[r][c] != '#';
  if (!slot && wordletter) {
    slot = newsquare(c, r);
    slot->setRole(canvas::Role::Mark, canvas::CellPlace{r, c}, "missed");
    slot->setColor(black);
    score.points -= 2;
    ++score.unattempted;
  } else if (slot && !wordletter) {
    slot->setRole(canvas::Role::Pick, canvas::CellPlace{r, c}, "wrong");
    slot->setColor(lightred);
    score.points -= 3;
    ++score.wrong;
  } else if (slot) {
    slot->setRole(canvas::Role::Pick, canvas::CellPlace{r, c}, "correct");
    slot->setColor(lightgreen);
    score.points += 10;
    ++score.correct;
  }
}

}  // namespace

// Each mark repaints on its own, so the player sees the board marked cell by
// cell, row by row.
void markboard(board& cells, tally& score) {
  // Only points restarts here, so the counts must come in as zero. A second call would also find
  // the black boxes of missed letters and count them as correct. With 30 right, 5 wrong and 10
  // missed, points end at 300 - 15 - 20 = 265.
  score.points = 0;
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 15; ++c) markcell(cells, score, c, r);
  }
}

// A score that is not kept is said where the player looks, not only on
// standard error, which a player started from the desktop never sees.
std::string scoreline(const tally& score, scorefate fate) {
  std::string line = "You have scored " + std::to_string(score.points) + " points";
  if (fate == scorefate::waiting) line += "; the table is busy, not recorded yet";
  if (fate == scorefate::lost) line += "; not recorded, no table can be made";
  return line;
}

std::vector<std::string> countlines(const tally& score) {
  return {"Correct letters chosen: " + std::to_string(score.correct),
          "Wrong letters chosen: " + std::to_string(score.wrong),
          "Number of correct letters not chosen: " + std::to_string(score.unattempted)};
}

void showscoreline(const tally& score, Text& load, scorefate fate) {
  load.reset(250, 580, scoreline(score, fate));
}

void showresult(const tally& score, Text& load, resultlines& lines, scorefate fate) {
  showscoreline(score, load, fate);
  std::vector<std::string> counts = countlines(score);
  lines.t1.reset(90, 470, counts[0]);
  lines.t2.reset(300, 470, counts[1]);
  lines.t3.reset(190, 490, counts[2]);
}
