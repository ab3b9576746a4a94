/*
 * Follows the path from raw draws to ten words: randomarray fills ten values, checkdup names a
 * repeated position, fixdup re-draws there until none repeats, and gettenwords uses such values as
 * indices into a level's bank. The tests predict results by reading a seed's draws with rawdraws.
 * They then call seedrandom with the same seed, as the last step before the code under test, so
 * that it meets those draws from the first one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "puzzle/puzzle.h"
#include "puzzle/random.h"
#include "tests/puzzle/bank_words.h"
#include "tests/puzzle/draws.h"

namespace {

// The first seed whose opening draws satisfy wanted; the generator is left seeded with it.
std::uint64_t seedwhere(const std::function<bool(const std::vector<int>&)>& wanted) {
  // The search has no upper limit, so a condition that no seed meets would loop for ever; wanted
  // gets four draws and may read only raw[0] to raw[3].
  for (std::uint64_t seed = 0;; seed++)
    if (wanted(rawdraws(seed, 4))) {
      seedrandom(seed);
      return seed;
    }
}

bool distinctbelow(const int a[], int x) {
  const std::set<int> seen(a, a + 10);
  return seen.size() == 10 && *seen.begin() >= 0 && *seen.rbegin() < x;
}

}  // namespace

struct dupcase {
  std::array<int, 10> values;
  int expected;
};

class CheckDup : public testing::TestWithParam<dupcase> {};

TEST_P(CheckDup, FindsTheLaterEntryOfTheFirstPairByEarlierPosition) {
  EXPECT_EQ(checkdup(GetParam().values.data()), GetParam().expected);
}

// In 3, 5, 5, 3 the pair of threes wins although the fives close sooner, since it opens at
// position 0 and not 1; the answer is its later position, 3.
INSTANTIATE_TEST_SUITE_P(Sequences, CheckDup,
                         testing::Values(dupcase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 9}, 9},
                                         dupcase{{7, 7, 7, 1, 2, 3, 4, 5, 6, 0}, 1},
                                         dupcase{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, -1},
                                         dupcase{{3, 5, 5, 3, 10, 11, 12, 13, 14, 15}, 3},
                                         dupcase{{0, 1, 2, 3, 4, 5, 6, 7, 8, 0}, 9}),
                         [](const testing::TestParamInfo<dupcase>& param) {
                           std::string name = "of";
                           for (int v : param.param.values) name += "_" + std::to_string(v);
                           return name;
                         });

TEST(RandomArray, TakesExactlyTenDrawsModuloTheBound) {
  const std::vector<int> raw = rawdraws(2024, 11);
  seedrandom(2024);
  int a[10];
  EXPECT_EQ(randomarray(a, 15), a);
  for (int i = 0; i < 10; i++) EXPECT_EQ(a[i], raw[i] % 15);
  // The eleventh draw is still the next one, which shows that the array took ten and no more.
  EXPECT_EQ(drawrandom(), raw[10]);
}

TEST(FixDup, DistinctValuesAreLeftAloneWithoutADraw) {
  const std::vector<int> raw = rawdraws(5, 1);
  seedrandom(5);
  int a[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  EXPECT_EQ(fixdup(a, 10), a);
  EXPECT_EQ(a[0], 9);
  EXPECT_EQ(a[9], 0);
  EXPECT_EQ(drawrandom(), raw[0]);
}

TEST(FixDup, RedrawsOnlyTheLaterEntryOfAPair) {
  const std::uint64_t seed = seedwhere([](const std::vector<int>& raw) {
    return raw[0] % 50 > 9;  // a value the set does not hold yet
  });
  const int redrawn = rawdraws(seed, 1)[0] % 50;
  seedrandom(seed);
  int a[10] = {5, 5, 1, 2, 3, 4, 6, 7, 8, 9};
  fixdup(a, 50);
  const int expected[10] = {5, redrawn, 1, 2, 3, 4, 6, 7, 8, 9};
  EXPECT_TRUE(std::equal(a, a + 10, expected));
}

TEST(FixDup, ARedrawThatCollidesIsFoundAgain) {
  // The first re-draw of position 1 lands on 1, equal to position 2, which is
  // then the later entry of the first pair and is drawn anew.
  const std::uint64_t seed =
      seedwhere([](const std::vector<int>& raw) { return raw[0] % 50 == 1 && raw[1] % 50 > 9; });
  const int second = rawdraws(seed, 2)[1] % 50;
  seedrandom(seed);
  int a[10] = {5, 5, 1, 2, 3, 4, 6, 7, 8, 9};
  fixdup(a, 50);
  const int expected[10] = {5, 1, second, 2, 3, 4, 6, 7, 8, 9};
  EXPECT_TRUE(std::equal(a, a + 10, expected));
}

TEST(FixDup, EndsWithTenDistinctValuesBelowTheBound) {
  // Bound 10 is the tightest: ten distinct values below it must be exactly 0 to 9 in some order.
  // Position 0 can never be the later entry of a pair, so it must keep its first value.
  for (int bound : {10, 15, 50}) {
    for (std::uint64_t seed = 0; seed < 300; seed++) {
      seedrandom(seed);
      int a[10];
      randomarray(a, bound);
      const int first = a[0];
      fixdup(a, bound);
      ASSERT_TRUE(distinctbelow(a, bound)) << "bound " << bound << " seed " << seed;
      ASSERT_EQ(a[0], first) << "bound " << bound << " seed " << seed;
    }
  }
}

TEST(GetTenWords, TakesTheBankWordsAtTheTenDistinctDrawnIndices) {
  for (int level = 1; level <= 3; level++) {
    const std::vector<std::string> bank = bankwords(level);
    seedrandom(31);
    int a[10];
    // The indices match only if gettenwords makes the same draws with the same bound of 50 in the
    // same order.
    fixdup(randomarray(a, 50), 50);
    seedrandom(31);
    std::string out[10];
    EXPECT_EQ(gettenwords(out, level), out);
    for (int i = 0; i < 10; i++) EXPECT_EQ(out[i], bank[a[i]]) << "level " << level;
  }
}

// No screen passes another level; should one, it gets no bank's words.
TEST(GetTenWords, AnotherLevelLeavesTheWordsAsTheyWere) {
  // The levels just outside 1 to 3 on either side; the empty third entry must stay empty too.
  for (int level : {0, 4}) {
    std::string out[10] = {"KEEP", "THESE", "", "A", "B", "C", "D", "E", "F", "G"};
    gettenwords(out, level);
    EXPECT_EQ(std::vector<std::string>(out, out + 10),
              (std::vector<std::string>{"KEEP", "THESE", "", "A", "B", "C", "D", "E", "F", "G"}))
        << "level " << level;
  }
}
