// Reading and writing the table's text form, for files written by the game
// and for files that were edited or damaged.
#include "scores/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "scoreprint.h"

using namespace std::string_literals;

namespace {

using maybescore = std::optional<score>;
// An empty place, as opposed to entry("", 0), which is a filled place whose name has no bytes; the
// two must never compare equal.
const maybescore none = std::nullopt;
// The name is taken as a std::string so that a literal with the s suffix can carry a NUL byte;
// without the suffix, "N\0M" would arrive as just "N".
maybescore entry(std::string name, int s) { return score{std::move(name), s}; }

// The longest name that still reads as one, and below it the shortest that is refused.
const std::string name30(30, 'N');
const std::string name31(31, 'L');

// One text for readtable and the places it must give. The text is a std::string, so it may hold
// NUL bytes.
struct readcase {
  const char* what;
  std::string text;
  // At most nine: the test copies these into a table without checking the length.
  std::vector<maybescore> expected;  // the first places; the rest must be empty
};

// With an x added this is eleven characters but 31 bytes, and that case must be refused, so the
// limit is shown to count bytes and not characters.
const std::string utf8name30 = "日本語日本語日本語日";  // ten characters of three bytes
const std::string nine = "A 1\nB 2\nC 3\nD 4\nE 5\nF 6\nG 7\nH 8\nI 9\n";
// Keeps the line end after "H 8", so whatever is appended starts a ninth line. It is built from
// nine, which therefore has to be defined first.
const std::string eight = nine.substr(0, nine.find("I 9"));
const std::vector<maybescore> eightread = {entry("A", 1), entry("B", 2), entry("C", 3),
                                           entry("D", 4), entry("E", 5), entry("F", 6),
                                           entry("G", 7), entry("H", 8)};

// start, blanks, then last, whose last byte is byte number at of the text.
std::string upto(std::size_t at, const std::string& start, const std::string& last) {
  // The result is exactly at bytes long. With eight (32 bytes) and "I 9" (3 bytes), at - 35 blanks
  // go between. The sum is unsigned, so at must not be less than the two sizes together, or the
  // count wraps to a huge number.
  return start + std::string(at - start.size() - last.size(), ' ') + last;
}

// Shared by the cases that lay the same nine entries out differently and must all read alike.
const std::vector<maybescore> nineread = {entry("A", 1), entry("B", 2), entry("C", 3),
                                          entry("D", 4), entry("E", 5), entry("F", 6),
                                          entry("G", 7), entry("H", 8), entry("I", 9)};

// An empty expected list means nine empty places. The limit cases turn on single bytes: after
// tablereadlimit - 3 blanks, "A 1" ends exactly at the limit. If the text stops there the entry
// counts, but in "A 12" the 2 lies past the limit, and the entry must be dropped, not read as a
// score of 1. The reader thus has to know whether a token really ends at the limit.
const readcase readcases[] = {
    {"one entry a line",
     nine,
     {entry("A", 1), entry("B", 2), entry("C", 3), entry("D", 4), entry("E", 5), entry("F", 6),
      entry("G", 7), entry("H", 8), entry("I", 9)}},
    {"any blanks within a line, CRLF, no final line end",
     "A 1\r\n\tB\t\t2 \r\nC \v 3\f\nD 4",
     {entry("A", 1), entry("B", 2), entry("C", 3), entry("D", 4)}},
    {"signs and the int limits",
     "A +5\nB -5\nC 2147483647\nD -2147483648\n",
     {entry("A", 5), entry("B", -5), entry("C", INT_MAX), entry("D", INT_MIN)}},
    {"lines after the ninth are ignored",
     nine + "J 10\n",
     {entry("A", 1), entry("B", 2), entry("C", 3), entry("D", 4), entry("E", 5), entry("F", 6),
      entry("G", 7), entry("H", 8), entry("I", 9)}},
    {"a short file", "A 1\nB 2\nC 3\n", {entry("A", 1), entry("B", 2), entry("C", 3)}},
    {"empty", "", {}},
    {"only blank lines", " \n\t\r\n ", {}},
    {"a name of 30 bytes is whole, one of 31 is unreadable",
     name30 + " 1\n" + name31 + " 2\n" + utf8name30 + " 3\n" + utf8name30 + "x 4\nE 5\n",
     {entry(name30, 1), none, entry(utf8name30, 3), none, entry("E", 5)}},
    {"all nine on one line", "A 1 B 2 C 3\tD 4 E 5 F 6 G 7 H 8 I 9", nineread},
    {"each name and its score on lines of their own",
     "A\n1\nB\n2\nC\n3\nD\n4\nE\n5\nF\n6\nG\n7\nH\n8\nI\n9\n", nineread},
    {"blank lines anywhere", "\n\nA 1\n\nB 2\nC 3\n \t\n\nD 4\nE 5\nF 6\nG 7\nH 8\n\nI 9\n\n",
     nineread},
    {"CR-only line ends", "A 1\rB 2\rC 3\rD 4\rE 5\rF 6\rG 7\rH 8\rI 9\r", nineread},
    {"a missing score costs only its own place",
     "A 1\nB\nC 3\n",
     {entry("A", 1), none, entry("C", 3)}},
    {"a stray word empties its own place and moves nothing",
     "Ann Lee 90\nB 2\nC 3\n",
     {none, entry("B", 2), entry("C", 3)}},
    {"junk after an entry is dropped and the next line keeps its own place",
     "Ann 90 x\nB 2\nC 3 7\nD 4 Lee Bo\rE 5\n",
     {entry("Ann", 90), entry("B", 2), entry("C", 3), entry("D", 4), entry("E", 5)}},
    {"stray words and numbers on CR-only lines",
     "Ann Lee 90\rB 2 5\rx\rC 3\r",
     {none, entry("B", 2), none, entry("C", 3)}},
    {"a name too long to be one, far past any buffer, empties its own place",
     "A 1\nB 2\nC 3\n" + std::string(70000, 'Q') + " 1\nE 5\n",
     {entry("A", 1), entry("B", 2), entry("C", 3), none, entry("E", 5)}},
    {"a 100 KB line of words empties one place",
     "A 1\n" + std::string(100000, 'w').replace(500, 1, " ") + "\nC 3\n",
     {entry("A", 1), none, entry("C", 3)}},
    {"reading stops once nine places are filled",
     std::string(emptyplacetoken) + " 0 " + nine + std::string(1 << 16, 'x'),
     {none, entry("A", 1), entry("B", 2), entry("C", 3), entry("D", 4), entry("E", 5),
      entry("F", 6), entry("G", 7), entry("H", 8)}},
    {"leading zeros of any number", "A " + std::string(5000, '0') + "42\n", {entry("A", 42)}},
    {"damaged scores",
     "A 12abc\nB five\nC +\nD --4\nE 5\n",
     {none, none, none, none, entry("E", 5)}},
    {"scores that overflow an int",
     "A 2147483648\nB -2147483649\nC 99999999999999999999\nD 4\n",
     {none, none, none, entry("D", 4)}},
    {"UTF-8 names",
     "José 50\nMüller 7\n日本 3\nZoë -1\n",
     {entry("José", 50), entry("Müller", 7), entry("日本", 3), entry("Zoë", -1)}},
    {"any bytes but blanks make a name, UTF-8 or not",
     "A\x01Z 1\n\xff\xfe 2\nN\0M 3\n\xc3 4\n"s,
     {entry("A\x01Z", 1), entry("\xff\xfe", 2), entry("N\0M"s, 3), entry("\xc3", 4)}},
    {"the limit: what lies past it is not read",
     std::string(tablereadlimit - 4, '\n') + "A 1\nB 2\n",
     {entry("A", 1)}},
    {"the limit: a token cut by it is not read",
     std::string(tablereadlimit - 3, ' ') + "A 12\n",
     {}},
    {"the limit: a file that ends there is read to its end",
     std::string(tablereadlimit - 3, ' ') + "A 1",
     {entry("A", 1)}},
    {"the limit: an entry ending there, a line end after it, is read whole",
     upto(tablereadlimit, eight, "I 9") + "\n", nineread},
    {"the limit: an entry ending there, the file's end after it, is read whole",
     upto(tablereadlimit, eight, "I 9"), nineread},
    {"the limit: a score running on past it is not read",
     upto(tablereadlimit, eight, "I 9") + "7\n", eightread},
    {"the limit: a name running on past it is not read", upto(tablereadlimit, eight, "I") + "J 9\n",
     eightread},
    {"the limit: a first line longer than it gives no place",
     std::string(3 * tablereadlimit, '\0') + "\nA 1\n",
     {}},
    {"the empty place and the empty name",
     std::string(emptyplacetoken) + " 0\n" + std::string(emptynametoken) + " 45\n",
     {none, entry("", 45)}},
};

// Runs every case through readtable and compares place by place, with the case's description added
// to any failure.
TEST(ReadTable, ReadsWhatCanBeReadAndLeavesTheRestEmpty) {
  for (const auto& c : readcases) {
    SCOPED_TRACE(c.what);
    scoretable expected;
    // Fills only the first places; those after them stay empty in expected, so an entry that
    // readtable puts too far down also fails.
    std::copy(c.expected.begin(), c.expected.end(), expected.begin());
    scoretable got = readtable(c.text);
    for (std::size_t i = 0; i < got.size(); ++i) {
      // A mismatch does not end the loop, so one run reports all the places that differ.
      EXPECT_EQ(got[i], expected[i]) << "place " << i;
    }
  }
}

// Writing and then reading must lose nothing, including which places are empty.
TEST(FormatTable, ReadsBackAsTheSameTable) {
  // The second table mixes empty places with nameless scores, one of them 0, which must not turn
  // into each other, and holds both int limits. The third leaves its last five places empty and
  // has names that are not UTF-8 or contain a NUL.
  const scoretable tables[] = {
      {},
      {entry("AMY", 70), entry("", 60), none, entry(name30, INT_MIN), entry("B-2", -3), none, none,
       entry("", 0), entry("Z", INT_MAX)},
      {entry("José", 1), entry(utf8name30, 2), entry("\xff\xfe", 3), entry("N\0M"s, 4)},
  };
  for (const auto& table : tables) EXPECT_EQ(readtable(formattable(table)), table);
}

// Goes the other way, from text to table and back, so a name that was altered on reading would
// show here.
TEST(FormatTable, WritesNamesFromTheFileByteForByte) {
  // Already in the form formattable writes, one blank and one line end per entry; other spacing
  // would read the same but not come back byte for byte.
  const std::string lines = "José 50\nMüller 7\n\xff\xfe\x01 2\n" + utf8name30 + " -3\n";
  // The text fills four of the nine places, so only that much of the output is compared, whatever
  // is written for the other five.
  EXPECT_EQ(formattable(readtable(lines)).substr(0, lines.size()), lines);
}

}  // namespace
