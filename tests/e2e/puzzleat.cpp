// The puzzle that a game builds in a given second, for the real-window tests
// that must know where a word lies. Usage: puzzleat <level> <unix-second>
// Prints the top row of shown letters; the first and last cell ("c r c r")
// of the word on the first line that holds one, in reading order for Easy;
// and the number of word letters on the whole grid.
#include <cstdio>
#include <cstdlib>

#include "puzzle/puzzle.h"

namespace {

bool wordcell(int c, int r) { return gridsolution[r][c] != '#'; }

// The first row, or when the words stand in columns the first column, with
// letters; the cells of a line's one word are contiguous.
bool firstword(int& c0, int& r0, int& c1, int& r1) {
  for (int line = 0; line < 15; ++line) {
    for (int across = 0; across < 2; ++across) {
      int first = -1, last = -1;
      for (int i = 0; i < 15; ++i) {
        if (across ? wordcell(line, i) : wordcell(i, line)) {
          if (first < 0) first = i;
          last = i;
        }
      }
      if (first < 0) continue;
      c0 = across ? line : first, r0 = across ? first : line;
      c1 = across ? line : last, r1 = across ? last : line;
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  buildpuzzle(std::atoi(argv[1]), std::strtoull(argv[2], nullptr, 10));
  std::printf("%.15s\n", grid[0]);
  int c0, r0, c1, r1;
  if (!firstword(c0, r0, c1, r1)) return 1;
  std::printf("%d %d %d %d\n", c0, r0, c1, r1);
  int letters = 0;
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 15; ++c) letters += wordcell(c, r);
  std::printf("%d\n", letters);
  return 0;
}
