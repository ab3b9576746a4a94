/*
 * Checks the three word banks: their size, order, first and last words, word lengths and overlap.
 * The parameterised tests take a level from a small struct, read that bank with bankwords and
 * compare it with literals or with the rows of a table file. Two tests call easywords directly,
 * because they are about the copying itself: which places it fills, and in what order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/puzzle.h"
#include "tests/puzzle/bank_words.h"

TEST(Banks, FirstTenEasyWordsInOrder) {
  const int a[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::string out[10];
  // The call hands back the array it was given; this compares the pointers, not the words.
  EXPECT_EQ(easywords(out, a), out);
  const std::string expected[10] = {"AFFECT",    "ADOPT",  "ASSUME", "BARE",    "CAPITAL",
                                    "ALTERNATE", "AMORAL", "SIGHT",  "COMPOSE", "DUAL"};
  EXPECT_TRUE(std::equal(out, out + 10, expected));
}

struct bankends {
  int level;
  const char* first;
  const char* last;
};

class BankEnds : public testing::TestWithParam<bankends> {};

TEST_P(BankEnds, IndexZeroAndFortyNine) {
  const std::vector<std::string> bank = bankwords(GetParam().level);
  ASSERT_EQ(bank.size(), 50u);
  EXPECT_EQ(bank[0], GetParam().first);
  EXPECT_EQ(bank[49], GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Levels, BankEnds,
                         testing::Values(bankends{1, "AFFECT", "GOAL"},
                                         bankends{2, "CENSOR", "YOUNG"},
                                         bankends{3, "COMPLEMENT", "GARBAGE"}),
                         [](const testing::TestParamInfo<bankends>& param) {
                           return "level" + std::to_string(param.param.level);
                         });

TEST(Banks, OutputFollowsTheOrderOfTheIndicesAndTouchesOnlyTen) {
  // Index 49 stands twice and ahead of 0, so a repeated index must give its word again and the
  // order must stay as passed.
  const int a[10] = {49, 0, 49, 1, 2, 3, 4, 5, 6, 7};
  // The eleventh string is a guard: ten indices fill out[0] to out[9] and must leave out[10] as it
  // was.
  std::string out[11];
  out[10] = "UNTOUCHED";
  for (int i = 0; i < 10; i++) out[i] = "OLD";
  easywords(out, a);
  EXPECT_EQ(out[0], "GOAL");
  EXPECT_EQ(out[1], "AFFECT");
  EXPECT_EQ(out[2], "GOAL");
  EXPECT_EQ(out[9], "SIGHT");
  EXPECT_EQ(out[10], "UNTOUCHED");
}

TEST(Banks, MediumAndHardShareExactlyTwoWords) {
  const std::vector<std::string> medium = bankwords(2);
  const std::vector<std::string> hard = bankwords(3);
  EXPECT_EQ(medium[27], "CONSCIOUS");
  EXPECT_EQ(hard[4], "CONSCIOUS");
  EXPECT_EQ(medium[13], "FOUNDER");
  EXPECT_EQ(hard[11], "FOUNDER");
  const std::vector<std::string> easybank = bankwords(1);
  const std::set<std::string> easy(easybank.begin(), easybank.end());
  std::set<std::string> shared;
  // Looks each Medium word up in both other banks and gathers those that Hard holds too, at
  // whatever index they stand there.
  for (const std::string& word : medium) {
    EXPECT_FALSE(easy.count(word)) << word;
    if (std::find(hard.begin(), hard.end(), word) != hard.end()) shared.insert(word);
  }
  for (const std::string& word : hard) EXPECT_FALSE(easy.count(word)) << word;
  EXPECT_EQ(shared, (std::set<std::string>{"CONSCIOUS", "FOUNDER"}));
}

struct banklengths {
  int level;
  std::size_t shortest;
  std::size_t longest;
};

class BankShape : public testing::TestWithParam<banklengths> {};

// A word with a blank, a repeat or more letters than a line holds would break
// the grid, the one-word-per-line rule, or the marking of found letters.
TEST_P(BankShape, FiftyDistinctCapitalWordsOfTheLevelsLengths) {
  const std::vector<std::string> bank = bankwords(GetParam().level);
  // A set drops repeats, so 50 entries mean 50 different words; BankEnds checks the size of the
  // bank itself.
  EXPECT_EQ(std::set<std::string>(bank.begin(), bank.end()).size(), 50u);
  for (const std::string& word : bank) {
    EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        << word;
    EXPECT_GE(word.size(), GetParam().shortest) << word;
    EXPECT_LE(word.size(), GetParam().longest) << word;
  }
}

// A drawn index names the same word on every build: each bank word by word
// against the banks' table (bank_words.txt, a row for each index).
TEST_P(BankShape, EachWordStandsAtItsIndex) {
  std::ifstream table(BANK_WORDS);
  ASSERT_TRUE(table) << BANK_WORDS;
  std::vector<std::string> column;
  for (std::string line; std::getline(table, line);) {
    // Skipped lines add nothing to column, so notes in the table do not shift the indices.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    std::string word[3];
    row >> word[0] >> word[1] >> word[2];
    // Level 1 takes the first column and level 3 the third. A row that is too short leaves an
    // empty word, which then fails against the bank.
    column.push_back(word[GetParam().level - 1]);
  }
  const std::vector<std::string> bank = bankwords(GetParam().level);
  // Must stop the test on a short table, or the loop would read past the end of column.
  ASSERT_EQ(column.size(), 50u);
  for (std::size_t i = 0; i < 50; ++i) EXPECT_EQ(bank[i], column[i]) << "index " << i;
}

INSTANTIATE_TEST_SUITE_P(Levels, BankShape,
                         testing::Values(banklengths{1, 4, 9}, banklengths{2, 5, 10},
                                         banklengths{3, 6, 10}),
                         [](const testing::TestParamInfo<banklengths>& param) {
                           return "level" + std::to_string(param.param.level);
                         });
