// Reads back where the ten words of a solution grid lie, from the grid alone,
// so that the puzzle tests check the build's output rather than its steps.
#pragma once

#include <array>
#include <optional>
#include <string>

struct placement {
  int line;       // row for orientation 0, column for orientation 1
  int start;      // cell along the line that holds the first letter
  int direction;  // 0 forward, 1 backward
};

struct layout {
  int orientation;               // 0 rows, 1 columns
  std::array<placement, 10> of;  // of[i] is where chosen[i] lies
};

// The layout with each non-empty line of one orientation holding exactly one
// contiguous run that spells a different one of the ten words, or nothing
// when that orientation has no such reading.
std::optional<layout> readlayout(const char solution[15][15], const std::string chosen[],
                                 int orientation);
