// Reading and writing the table's text form, for files written by the game
// and for files that were edited or damaged.
#include "scores/table.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "scoreprint.h"

using namespace std::string_literals;

namespace {

using maybescore = std::optional<score>;
const maybescore none = std::nullopt;
maybescore entry(std::string name, int s) { return score{std::move(name), s}; }

const std::string name30(30, 'N');
const std::string name31(31, 'L');

struct readcase {
  const char* what;
  std::string text;
  std::vector<maybescore> expected;  // the first places; the rest must be empty
};

const readcase readcases[] = {
    {"one entry a line",
     "A 1\nB 2\nC 3\nD 4\nE 5\nF 6\nG 7\nH 8\nI 9\n",
     {entry("A", 1), entry("B", 2), entry("C", 3), entry("D", 4), entry("E", 5), entry("F", 6),
      entry("G", 7), entry("H", 8), entry("I", 9)}},
    {"any whitespace reads the same",
     "A 1 B\t2\r\nC\n\n3\v D 4\fE 5 F 6 G 7 H 8 I 9",
     {entry("A", 1), entry("B", 2), entry("C", 3), entry("D", 4), entry("E", 5), entry("F", 6),
      entry("G", 7), entry("H", 8), entry("I", 9)}},
    {"signs and the int limits",
     "A +5 B -5 C 2147483647 D -2147483648",
     {entry("A", 5), entry("B", -5), entry("C", INT_MAX), entry("D", INT_MIN)}},
    {"entries after the ninth are ignored",
     "A 1 B 2 C 3 D 4 E 5 F 6 G 7 H 8 I 9 J 10",
     {entry("A", 1), entry("B", 2), entry("C", 3), entry("D", 4), entry("E", 5), entry("F", 6),
      entry("G", 7), entry("H", 8), entry("I", 9)}},
    {"a short file", "A 1\nB 2\nC 3\n", {entry("A", 1), entry("B", 2), entry("C", 3)}},
    {"empty", "", {}},
    {"only blanks", " \n\t\r\n ", {}},
    {"a name of 30 is whole, one of 31 is unreadable",
     name30 + " 1\n" + name31 + " 2\nC 3\n",
     {entry(name30, 1), none, entry("C", 3)}},
    {"a missing score costs only its own entry",
     "A 1\nB\nC 3\n",
     {entry("A", 1), none, entry("C", 3)}},
    {"a missing score at the end", "A 1\nB", {entry("A", 1), none}},
    {"a damaged score on its name's line",
     "A 12abc B 2\nC five\nD 4",
     {none, entry("B", 2), none, entry("D", 4)}},
    {"scores that overflow an int",
     "A 2147483648 B -2147483649 C 99999999999999999999 D 4",
     {none, none, none, entry("D", 4)}},
    {"bytes that are not printable ASCII",
     "A\x01Z 1 \xff\xfe 2 N\0M 3 D 4"s,
     {none, none, none, entry("D", 4)}},
    {"the empty place and the empty name",
     std::string(emptyplacetoken) + " 0\n" + std::string(emptynametoken) + " 45\n",
     {none, entry("", 45)}},
};

TEST(ReadTable, ReadsWhatCanBeReadAndLeavesTheRestEmpty) {
  for (const auto& c : readcases) {
    SCOPED_TRACE(c.what);
    scoretable expected;
    std::copy(c.expected.begin(), c.expected.end(), expected.begin());
    scoretable got = readtable(c.text);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i], expected[i]) << "place " << i;
    }
  }
}

TEST(FormatTable, ReadsBackAsTheSameTable) {
  const scoretable tables[] = {
      {},
      {entry("AMY", 70), entry("", 60), none, entry(name30, INT_MIN), entry("B-2", -3), none, none,
       entry("", 0), entry("Z", INT_MAX)},
  };
  for (const auto& table : tables) EXPECT_EQ(readtable(formattable(table)), table);
}

}  // namespace
