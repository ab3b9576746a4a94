// Rules every puzzle of a level obeys, checked over many seeds from the grids
// alone, plus what only shows across seeds: every fitting start and both
// orientations are reached, and Hard mixes directions within one puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "puzzle/puzzle.h"
#include "tests/puzzle/bank_words.h"
#include "tests/puzzle/placements.h"

namespace {

constexpr std::uint64_t seeds = 10000;

bool capital(char c) { return c >= 'A' && c <= 'Z'; }

struct tally {
  std::set<int> orientations;
  bool start[2][16][15] = {};  // [direction][length][start] seen
  bool fill[26] = {};
  int forward = 0;
  int backward = 0;
  int mixedpuzzles = 0;
};

class Properties : public testing::TestWithParam<int> {
 protected:
  // The first broken rule of the current puzzle, or empty.
  std::string broken(const std::set<std::string>& bank) {
    for (int i = 0; i < 10; i++) {
      if (!bank.count(words[i])) return words[i] + " is not in the level's bank";
      for (int j = 0; j < i; j++)
        if (words[i] == words[j]) return words[i] + " repeats";
    }

    const auto rows = readlayout(gridsolution, words, 0);
    const auto columns = readlayout(gridsolution, words, 1);
    if (rows.has_value() == columns.has_value()) return "not one word to a line of one orientation";
    const layout& found = rows ? *rows : *columns;

    int letters = 0;
    int lengths = 0;
    for (int i = 0; i < 225; i++) {
      const char solved = (&gridsolution[0][0])[i];
      const char shown = (&grid[0][0])[i];
      if (solved != '#' && (!capital(solved) || shown != solved)) return "letter cell differs";
      if (!capital(shown)) return "shown grid holds a non-letter";
      letters += solved != '#';
    }
    for (int i = 0; i < 10; i++) lengths += static_cast<int>(words[i].size());
    if (letters != lengths) return "letter cells do not add up to the word lengths";

    bool used[15] = {};
    for (const placement& p : found.of) used[p.line] = true;
    if (std::count(used, used + 15, false) != 5) return "not five empty lines";

    if (GetParam() != 3)
      for (const placement& p : found.of)
        if (p.direction != GetParam() - 1) return "a word reads against the level's direction";
    record(found);
    return "";
  }

  void record(const layout& found) {
    seen.orientations.insert(found.orientation);
    int forward = 0;
    for (int i = 0; i < 10; i++) {
      const placement& p = found.of[i];
      seen.start[p.direction][words[i].size()][p.start] = true;
      forward += p.direction == 0;
    }
    seen.forward += forward;
    seen.backward += 10 - forward;
    seen.mixedpuzzles += forward != 0 && forward != 10;
    for (int i = 0; i < 225; i++)
      if ((&gridsolution[0][0])[i] == '#') seen.fill[(&grid[0][0])[i] - 'A'] = true;
  }

  tally seen;
};

}  // namespace

TEST_P(Properties, EveryPuzzleKeepsTheRulesAndAllPlacementsOccur) {
  const int level = GetParam();
  const std::vector<std::string> bankvector = bankwords(level);
  const std::set<std::string> bank(bankvector.begin(), bankvector.end());
  for (std::uint64_t seed = 0; seed < seeds; seed++) {
    buildpuzzle(level, seed);
    const std::string fault = broken(bank);
    ASSERT_EQ(fault, "") << "level " << level << " seed " << seed;
  }

  EXPECT_EQ(seen.orientations, (std::set<int>{0, 1}));
  EXPECT_EQ(std::count(seen.fill, seen.fill + 26, true), 26);
  // Each length the bank holds, in each direction the level allows, must reach
  // every start that fits and no other.
  bool lengths[16] = {};
  for (const std::string& word : bankvector) lengths[word.size()] = true;
  for (int direction = 0; direction <= 1; direction++) {
    const bool allowed = level == 3 || direction == level - 1;
    for (int length = 1; length <= 15; length++) {
      for (int start = 0; start < 15; start++) {
        const bool fits = direction == 0 ? start <= 15 - length : start >= length - 1;
        EXPECT_EQ(seen.start[direction][length][start], allowed && lengths[length] && fits)
            << "direction " << direction << " length " << length << " start " << start;
      }
    }
  }
  if (level == 3) {
    // Ten independent coin flips agree in only 2 of 1024 puzzles, and over
    // 100,000 words the two directions differ by far less than 2%.
    EXPECT_GT(seen.mixedpuzzles, static_cast<int>(seeds * 95 / 100));
    EXPECT_NEAR(seen.forward, seen.backward, seeds * 10 / 50);
  }
}

std::string levelname(const testing::TestParamInfo<int>& param) {
  static const char* const names[] = {"", "Easy", "Medium", "Hard"};
  return names[param.param];
}

INSTANTIATE_TEST_SUITE_P(Levels, Properties, testing::Values(1, 2, 3), levelname);
