// The puzzle that a game builds from a given seed, for the real-window tests
// that must know where a word lies. Usage: puzzleat <level> <seed>
// Prints the 15 rows of shown letters; the first and last cell ("c r c r")
// of the first listed word, in the order its letters are read; and the
// number of word letters on the whole grid.
//
// A word is found by its spelling among the word letters, never by the
// shape of the word letters: a row crossed by words standing in columns
// holds word letters that belong to several words.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "puzzle/puzzle.h"

namespace {

struct span {
  int c0, r0, c1, r1;
};

// The letters of the solution from (c, r) on, n of them, by step (dc, dr);
// empty when they leave the grid.
std::string lettersfrom(int c, int r, int dc, int dr, int n) {
  std::string s;
  for (int i = 0; i < n; ++i, c += dc, r += dr) {
    if (c < 0 || c > 14 || r < 0 || r > 14) return {};
    s += gridsolution[r][c];
  }
  return s;
}

bool findword(const std::string& word, span& at) {
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  int n = static_cast<int>(word.size());
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 15; ++c)
      for (const auto& d : steps)
        if (lettersfrom(c, r, d[0], d[1], n) == word) {
          at = {c, r, c + d[0] * (n - 1), r + d[1] * (n - 1)};
          return true;
        }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  buildpuzzle(std::atoi(argv[1]), std::strtoull(argv[2], nullptr, 10));
  for (const auto& row : grid) std::printf("%.15s\n", row);
  span at{};
  if (words[0].empty() || !findword(words[0], at)) {
    std::fprintf(stderr, "puzzleat: the word %s is not in the solution\n", words[0].c_str());
    return 1;
  }
  std::printf("%d %d %d %d\n", at.c0, at.r0, at.c1, at.r1);
  int letters = 0;
  for (const auto& row : gridsolution)
    for (char ch : row) letters += ch != '#';
  std::printf("%d\n", letters);
  return 0;
}
