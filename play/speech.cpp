/*
 * Builds sentences from the shared puzzle and a game's score and hands each to canvas::announce.
 * Row, column and pick messages take one path: a list of cells, their letters read from grid, one
 * announcement. No state is kept between calls.
 */
#include "play/speech.h"

#include <string>

#include "gfx/canvas.h"
#include "puzzle/puzzle.h"

namespace {

std::string letterat(cell at) { return std::string(1, grid[at.r][at.c]); }

// Letters apart, so that a speech synthesizer spells them.
std::string spelled(const std::vector<cell>& cells) {
  std::string letters;
  for (cell at : cells) letters += (letters.empty() ? "" : " ") + letterat(at);
  return letters;
}

// Only the upper bound of 15 is tested, so step must not be negative or {0, 0}. From {0, 2} with
// step {1, 0} it gives the 15 cells of the third row.
std::vector<cell> line(cell from, cell step) {
  std::vector<cell> cells;
  for (cell at = from; at.c < 15 && at.r < 15; at = {at.c + step.c, at.r + step.r})
    cells.push_back(at);
  return cells;
}

}  // namespace

void saywords(bool withhint) {
  std::string message = "Find these ten words:";
  for (int k = 0; k < 10; ++k) message += (k == 0 ? " " : ", ") + words[k];
  message += ".";
  if (withhint) {
    // rowkey is a char: added to a bare literal it would move a pointer, not append '1'.
    message += std::string(" Arrows move, a letter jumps to the next one, Space picks. ") + rowkey +
               " reads the row, " + columnkey + " the column, " + wordskey + " the words, " +
               timekey + " the time left.";
  }
  canvas::announce(message);
}

void sayrow(cell at) {
  canvas::announce("Row " + std::to_string(at.r + 1) + ": " + spelled(line({0, at.r}, {1, 0})));
}

void saycolumn(cell at) {
  canvas::announce("Column " + std::to_string(at.c + 1) + ": " + spelled(line({at.c, 0}, {0, 1})));
}

void saytime(int tleft, bool submitted) {
  // After submission tleft is what remained of 120 seconds: 45 left is said as 75 taken.
  if (submitted)
    canvas::announce("Time taken: " + std::to_string(120 - tleft));
  else
    canvas::announce(std::to_string(tleft) + " seconds left");
}

void saypicks(const std::vector<cell>& cells, bool picked) {
  // cells.front() below needs at least one cell.
  if (cells.empty()) return;
  std::string done = picked ? "picked" : "dropped";
  if (cells.size() == 1) {
    canvas::announce(letterat(cells.front()) + " " + done);
    return;
  }
  canvas::announce(std::to_string(cells.size()) + " letters " + done + ": " + spelled(cells));
}

void saynoletter(char letter) { canvas::announce(std::string("No ") + letter + " on the board"); }

void sayonlyletter(cell at) {
  canvas::announce("The only " + letterat(at) + ", row " + std::to_string(at.r + 1) + ", column " +
                   std::to_string(at.c + 1));
}

void sayresult(const tally& score, scorefate fate) {
  std::string message;
  // Each count ends as its own sentence; the score line follows, with any note that it was not
  // recorded.
  for (const std::string& count : countlines(score)) message += count + ". ";
  canvas::announce(message + scoreline(score, fate) + ".");
}

void sayscoreline(const tally& score, scorefate fate) { canvas::announce(scoreline(score, fate)); }
