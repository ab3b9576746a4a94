/*
 * Works out from a solution board where each of the ten words begins and which way it runs. It
 * reads the fifteen lines of the given orientation, takes the single run of letters on each, and
 * matches it forward, then backward, against the words not yet placed. A line with two runs, a run
 * that matches no word, or a word left over gives no layout.
 */
#include "tests/puzzle/placements.h"

#include <algorithm>

namespace {

char cellat(const char solution[15][15], int orientation, int line, int along) {
  return orientation == 0 ? solution[line][along] : solution[along][line];
}

// Index of a not yet placed word equal to run, or -1.
int unplaced(const std::string chosen[], const std::array<bool, 10>& placed,
             const std::string& run) {
  for (int i = 0; i < 10; i++)
    if (!placed[i] && chosen[i] == run) return i;
  return -1;
}

}  // namespace

std::optional<layout> readlayout(const char solution[15][15], const std::string chosen[],
                                 int orientation) {
  layout found{orientation, {}};
  std::array<bool, 10> placed{};
  for (int line = 0; line < 15; line++) {
    std::string run;
    int first = -1;
    int last = -1;
    for (int along = 0; along < 15; along++) {
      const char c = cellat(solution, orientation, line, along);
      if (c == '#') continue;
      if (last != -1 && last != along - 1) return std::nullopt;  // two runs on one line
      if (first == -1) first = along;
      last = along;
      run += c;
    }
    if (run.empty()) continue;
    const std::string backward(run.rbegin(), run.rend());
    if (const int i = unplaced(chosen, placed, run); i != -1) {
      found.of[i] = {line, first, 0};
      placed[i] = true;
    } else if (const int k = unplaced(chosen, placed, backward); k != -1) {
      // A backward word begins at the high end: PETAL lying in columns 5 to 9 starts at 9.
      found.of[k] = {line, last, 1};
      placed[k] = true;
    } else {
      return std::nullopt;
    }
  }
  if (!std::all_of(placed.begin(), placed.end(), [](bool p) { return p; })) return std::nullopt;
  return found;
}
