/*
 * Builds a puzzle in the shared arrays: words go into gridsolution over '#', then grid gets a copy
 * with the gaps filled. All draws come from one seeded sequence, so adding, dropping or reordering
 * any of them changes the puzzle a seed names.
 */
#include <algorithm>
#include <ctime>

#include "puzzle/puzzle.h"
#include "puzzle/random.h"

char grid[15][15];
char gridsolution[15][15];
std::string words[10];

namespace {

constexpr int side = 15;

int direction(int level) {
  if (level == 1) return 0;
  if (level == 2) return 1;
  // Level 3 draws for each word, so one grid can mix both directions.
  return randombelow(2);
}

bool fits(int align, int len, int x) {
  // A 10-letter word can start at 0 to 5 forward, or at 9 to 14 backward.
  if (align == 0) return x >= 0 && x <= side - len;
  return x >= len - 1 && x < side;
}

}  // namespace

void getgrid(int level) { buildpuzzle(level, static_cast<std::uint64_t>(std::time(nullptr))); }

void buildpuzzle(int level, std::uint64_t seed) {
  seedrandom(seed);
  gettenwords(words, level);
  std::fill(&gridsolution[0][0], &gridsolution[0][0] + side * side, '#');
  generategrid(level, gridsolution, words);
  hashtorandom(gridsolution);
}

int generategrid(int level, char board[15][15], const std::string chosen[]) {
  int x[10];
  int y[10];
  fixdup(randomarray(x, side), side);
  // Ten different lines, with one z for all the words, keep them parallel, so no word overwrites
  // another's letters.
  fixdup(randomarray(y, side), side);
  const int z = randombelow(2);
  if (level < 1 || level > 3) return 0;
  for (int i = 0; i < 10; i++) WordsIntoGrid(board, direction(level), z, chosen[i], x[i], y[i]);
  return 0;
}

void WordsIntoGrid(char board[15][15], int align, int align2, std::string word, int x, int y) {
  const int len = static_cast<int>(word.size());
  // A word longer than a line has no start that fits, so the re-draws would never end;
  // a line number outside 0 to 14 is off the board.
  if (len > side || y < 0 || y >= side) return;
  while (!fits(align, len, x)) x = randombelow(side);
  const int step = align == 0 ? 1 : -1;
  for (int j = 0, b = x; j < len; j++, b += step) {
    if (align2 == 0)
      board[y][b] = word[j];
    else
      board[b][y] = word[j];
  }
}

void hashtorandom(const char solution[15][15]) {
  for (int i = 0; i < side; i++)
    for (int j = 0; j < side; j++)
      grid[i][j] =
          solution[i][j] == '#' ? static_cast<char>('A' + randombelow(26)) : solution[i][j];
}
