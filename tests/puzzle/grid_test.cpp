/*
 * Checks how words are laid on the 15 by 15 board and how a seed decides the whole puzzle. The
 * tests lean on one shared random source: they seed it, draw the numbers they expect to be used,
 * seed it again with the same value and run the game's code, which must then use the same numbers
 * in the same order. Placement is tried on a local board, while whole builds land in the globals
 * words, gridsolution and grid and have to be copied or read before the next build overwrites
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "puzzle/puzzle.h"
#include "puzzle/random.h"
#include "tests/puzzle/draws.h"
#include "tests/puzzle/placements.h"

namespace {

struct board {
  char cells[15][15];
  // '#' marks an empty cell, so a new board counts no letters.
  board() { std::memset(cells, '#', sizeof cells); }
  int letters() const {
    return static_cast<int>(
        std::count_if(&cells[0][0], &cells[0][0] + 225, [](char c) { return c != '#'; }));
  }
};

// A copy of the three globals a build fills, so that two builds can be compared as a whole.
struct puzzle {
  std::vector<std::string> chosen;
  std::vector<char> solution;
  std::vector<char> shown;
  bool operator==(const puzzle&) const = default;
};

puzzle built(int level, std::uint64_t seed) {
  buildpuzzle(level, seed);
  return {std::vector<std::string>(words, words + 10),
          std::vector<char>(&gridsolution[0][0], &gridsolution[0][0] + 225),
          std::vector<char>(&grid[0][0], &grid[0][0] + 225)};
}

// align 0 writes forward and 1 backward; align2 0 lies along a row and 1 along a column. x is the
// start on that line and y the line itself, so JUMP with x 0 and y 14 runs down column 14 from row
// 0.
struct fitcase {
  const char* word;
  int align;
  int align2;
  int x;
  int y;
  std::vector<std::pair<int, int>> cells;  // [row, column] of each letter in order
};

class FittingStart : public testing::TestWithParam<fitcase> {};

}  // namespace

TEST_P(FittingStart, StaysWithoutADrawAndWritesFromTheStart) {
  const fitcase& c = GetParam();
  seedrandom(77);
  // Remembers the first number of this seed. If it is still the next one after the placement, the
  // placement drew nothing.
  const int next = drawrandom();
  seedrandom(77);
  board b;
  WordsIntoGrid(b.cells, c.align, c.align2, c.word, c.x, c.y);
  EXPECT_EQ(drawrandom(), next);
  // With the letters checked cell by cell below, the count shows that nothing was written
  // elsewhere.
  EXPECT_EQ(b.letters(), static_cast<int>(std::strlen(c.word)));
  for (std::size_t j = 0; j < c.cells.size(); j++)
    EXPECT_EQ(b.cells[c.cells[j].first][c.cells[j].second], c.word[j]) << "letter " << j;
}

INSTANTIATE_TEST_SUITE_P(
    Words, FittingStart,
    testing::Values(fitcase{"JAZZ", 0, 0, 11, 3, {{3, 11}, {3, 12}, {3, 13}, {3, 14}}},
                    fitcase{"PETAL", 1, 0, 9, 6, {{6, 9}, {6, 8}, {6, 7}, {6, 6}, {6, 5}}},
                    fitcase{"JUMP", 0, 1, 0, 14, {{0, 14}, {1, 14}, {2, 14}, {3, 14}}},
                    fitcase{"GOAL", 1, 1, 3, 0, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}}),
    [](const testing::TestParamInfo<fitcase>& param) { return std::string(param.param.word); });

// A ten-letter word fits forward from 0 to 5 and backward from 9 to 14; any
// other proposal is replaced by draws below 15 until one fits.
TEST(FittingStart, TenLetterWordsRedrawUntilTheyFit) {
  const std::string word = "COMPLEMENT";
  for (int align = 0; align <= 1; align++) {
    const int low = align == 0 ? 0 : 9;
    const int high = align == 0 ? 5 : 14;
    for (int proposed = 0; proposed < 15; proposed++) {
      for (std::uint64_t seed = 0; seed < 40; seed++) {
        seedrandom(seed);
        // Replays the redraw by hand: forward, a proposed 7 lies above 5, so numbers are drawn
        // until one falls in 0 to 5, while a proposed 3 stays and draws nothing.
        int expected = proposed;
        while (expected < low || expected > high) expected = randombelow(15);
        seedrandom(seed);
        board b;
        WordsIntoGrid(b.cells, align, 0, word, proposed, 7);
        ASSERT_EQ(b.letters(), 10);
        ASSERT_EQ(b.cells[7][expected], 'C') << "align " << align << " proposed " << proposed;
        ASSERT_EQ(b.cells[7][expected + (align == 0 ? 9 : -9)], 'T');
      }
    }
  }
}

// Sixteen letters fit from no start, so redrawing until one fits would never end; lines -1 and 15
// lie just outside the board's 0 to 14. Such words must be refused before anything is written,
// across or down.
TEST(FittingStart, AWordThatCannotLieOnALineLeavesTheBoardAlone) {
  struct unplaceable {
    std::string word;
    int y;
  };
  for (const unplaceable& c :
       {unplaceable{"ABCDEFGHIJKLMNOP", 4}, unplaceable{"JAZZ", -1}, unplaceable{"JAZZ", 15}}) {
    for (int align = 0; align <= 1; align++) {
      board b;
      WordsIntoGrid(b.cells, align, 0, c.word, 0, c.y);
      WordsIntoGrid(b.cells, align, 1, c.word, 0, c.y);
      EXPECT_EQ(b.letters(), 0) << c.word << " on line " << c.y;
    }
  }
}

// The word indices come first, then the starts, the lines and the orientation;
// a different order would make a seed name a different puzzle.
TEST(GetGrid, DrawsWordsThenStartsThenLinesThenOrientation) {
  for (int level = 1; level <= 3; level++) {
    for (std::uint64_t seed = 0; seed < 200; seed++) {
      seedrandom(seed);
      int indices[10];
      int x[10];
      int y[10];
      // These statements must keep this order, since each one moves the shared source on. The
      // indices are not compared later, but drawing them is what brings the source to the starts.
      fixdup(randomarray(indices, 50), 50);
      fixdup(randomarray(x, 15), 15);
      fixdup(randomarray(y, 15), 15);
      const int z = randombelow(2);
      const int firstdirection = randombelow(2);

      buildpuzzle(level, seed);
      const auto found = readlayout(gridsolution, words, z);
      ASSERT_TRUE(found) << "level " << level << " seed " << seed;
      // The direction draw is held against the first word at level 3 alone.
      if (level == 3) {
        EXPECT_EQ(found->of[0].direction, firstdirection) << "seed " << seed;
      }
      for (int i = 0; i < 10; i++) {
        const placement& p = found->of[i];
        const int len = static_cast<int>(words[i].size());
        // A forward word of 6 letters fits from 0 to 9, a backward one from 5 to 14. Outside that
        // the start is redrawn, so only its line can be foretold.
        const bool fits = p.direction == 0 ? x[i] <= 15 - len : x[i] >= len - 1;
        ASSERT_EQ(p.line, y[i]) << "level " << level << " seed " << seed << " word " << i;
        if (fits) {
          ASSERT_EQ(p.start, x[i]) << "level " << level << " seed " << seed;
        }
      }
    }
  }
}

// The letters around the words are drawn row by row, one for each empty
// cell: with the empty cells at row 0 column 1 and row 1 column 0, the
// first draw fills the first of them, whichever way the board is read.
TEST(GetGrid, FillsTheEmptyCellsRowByRowOneDrawEach) {
  board solution;
  std::memset(solution.cells, 'W', sizeof solution.cells);
  solution.cells[0][1] = solution.cells[1][0] = '#';
  const std::uint64_t seed = 7;
  const std::vector<int> draws = rawdraws(seed, 2);
  ASSERT_NE(draws[0] % 26, draws[1] % 26);  // else the order would not show
  // rawdraws has already used up two numbers, so the source is set back before the fill.
  seedrandom(seed);
  // The filled board goes to grid, where the letters already placed must come through unchanged.
  hashtorandom(solution.cells);
  EXPECT_EQ(grid[0][1], 'A' + draws[0] % 26);
  EXPECT_EQ(grid[1][0], 'A' + draws[1] % 26);
  EXPECT_EQ(grid[0][0], 'W');
  EXPECT_EQ(grid[14][14], 'W');
}

TEST(GetGrid, ASeedNamesOnePuzzleWhateverWasBuiltBefore) {
  const puzzle first = built(2, 123456);
  // Two other builds, one with a level outside 1 to 3, overwrite the globals and move the random
  // source before the repeat.
  built(3, 99);
  built(0, 99);
  EXPECT_EQ(built(2, 123456), first);
  EXPECT_NE(built(2, 123457), first);
}

TEST(GetGrid, SeedsFromTheCalendarClockInWholeSeconds) {
  const std::time_t before = std::time(nullptr);
  getgrid(3);
  const std::time_t after = std::time(nullptr);
  // Copied before the comparison, because built writes over the same globals.
  const puzzle fromclock{std::vector<std::string>(words, words + 10),
                         std::vector<char>(&gridsolution[0][0], &gridsolution[0][0] + 225),
                         std::vector<char>(&grid[0][0], &grid[0][0] + 225)};
  // The second may turn while getgrid runs, so the seed may be the time read before it or the one
  // read after.
  const bool matches = built(3, static_cast<std::uint64_t>(before)) == fromclock ||
                       built(3, static_cast<std::uint64_t>(after)) == fromclock;
  EXPECT_TRUE(matches);
}
