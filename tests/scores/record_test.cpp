// recordscore on real files: the update rule, a missing file, the empty name
// and damaged files.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scorefolder.h"
#include "scores/scores.h"
#include "scores/tablefile.h"

namespace {

using maybescore = std::optional<score>;
const maybescore none = std::nullopt;
maybescore entry(std::string name, int s) { return score{std::move(name), s}; }
using levelplaces = std::array<maybescore, 3>;

const std::string easylines = "AMY 70\nBEN 60\nCAL 55\n";
const std::string mediumlines = "MAX 50\nNED 40\nOLA 30\n";
const std::string hardlines = "PIA 20\nQUE 10\nRAY -5\n";
// Lines as the file holds them for places nobody has taken. They read back as nullopt, which is
// not the same as a score of 0: even -7 takes such a place.
const std::string emptyplaces = std::string(emptyplacetoken) + " 0\n" +
                                std::string(emptyplacetoken) + " 0\n" +
                                std::string(emptyplacetoken) + " 0\n";

struct played {
  const char* name;
  int points;
};

// One level's starting lines, the games played on it and the result expected there. The other two
// levels come from the constants above and must not change.
struct recordcase {
  const char* what;
  int level;
  std::string levellines;  // the three entries of level, before
  // Played in order on the same file, so a later game meets the result of the earlier ones: ZED 25
  // takes first place, then ZED 15 goes in below PIA 20.
  std::vector<played> games;
  // Best first; none stands for an empty place.
  levelplaces after;
};

// A new score goes above the first entry it equals or beats, and the last one drops off: 50
// against 50, 40, 30 gives NEW, MAX, NED. A place that can't be read counts as empty and ranks
// below real entries, so with "MAX 5x0" damaged, NED and OLA move up and NEW 5 comes third.
const recordcase recordcases[] = {
    {"45 goes between",
     2,
     mediumlines,
     {{"NEW", 45}},
     {entry("MAX", 50), entry("NEW", 45), entry("NED", 40)}},
    {"a tie with the best goes to the newcomer",
     2,
     mediumlines,
     {{"NEW", 50}},
     {entry("NEW", 50), entry("MAX", 50), entry("NED", 40)}},
    {"a tie with the third replaces it",
     2,
     mediumlines,
     {{"NEW", 30}},
     {entry("MAX", 50), entry("NED", 40), entry("NEW", 30)}},
    {"below all three changes nothing",
     2,
     mediumlines,
     {{"NEW", 29}},
     {entry("MAX", 50), entry("NED", 40), entry("OLA", 30)}},
    {"negative scores compare like any other",
     2,
     "A 0\nB 0\nC -10\n",
     {{"NEW", -6}},
     {entry("A", 0), entry("B", 0), entry("NEW", -6)}},
    {"the same name twice on one level",
     3,
     hardlines,
     {{"ZED", 25}, {"ZED", 15}},
     {entry("ZED", 25), entry("PIA", 20), entry("ZED", 15)}},
    {"a new best of Easy",
     1,
     easylines,
     {{"NEW", 99}},
     {entry("NEW", 99), entry("AMY", 70), entry("BEN", 60)}},
    {"a damaged place does not outrank or drop a real entry",
     2,
     "MAX 5x0\nNED 40\nOLA 30\n",
     {{"NEW", 5}},
     {entry("NED", 40), entry("OLA", 30), entry("NEW", 5)}},
    {"an empty place loses to a negative score",
     2,
     emptyplaces,
     {{"NEW", -7}, {"LOW", -9}},
     {entry("NEW", -7), entry("LOW", -9), none}},
};

// Builds a whole nine-line file with the lines of one level swapped. The level counts from 1, and
// levellines must hold exactly three lines, because a line's position decides its level and a
// missing one would shift the levels after it.
std::string tablefile(int level, const std::string& levellines) {
  std::string lines[] = {easylines, mediumlines, hardlines};
  lines[level - 1] = levellines;
  return lines[0] + lines[1] + lines[2];
}

class RecordScore : public ScoreFolder {};

TEST_F(RecordScore, PlacesTheNewEntryAndKeepsTheOtherLevels) {
  for (const auto& c : recordcases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder, so each starts by overwriting the table the last one left.
    writefile("Highscores.txt", tablefile(c.level, c.levellines));
    for (const auto& game : c.games) {
      setplayer(game.name);
      recordscore(c.level, game.points);
    }
    // Read from the same starting text, so the other levels are compared with what they held
    // before the games.
    scoretable before = readtable(tablefile(c.level, c.levellines));
    scoretable after = readtable(readfile("Highscores.txt"));
    for (int level = 1; level <= 3; ++level) {
      for (int place = 1; place <= 3; ++place) {
        // Levels and places count from 1 here, while c.after counts from 0.
        int at = tableposition(level, place);
        if (level == c.level) {
          EXPECT_EQ(after[at], c.after[place - 1]) << "place " << place;
        } else {
          EXPECT_EQ(after[at], before[at]) << "level " << level << " place " << place;
        }
      }
    }
  }
}

// A recording on Easy rewrites the lines of Medium and Hard exactly as they
// were, whatever their names hold, and a damaged line moves nothing.
struct keptcase {
  const char* what;
  std::string easy;         // the first three lines of the file
  std::string otherlevels;  // the other six
  const char* player;
  std::string easyafter;
};

// Three lines for Medium and three for Hard, already in the form the game writes, so they can be
// compared as raw text after a rewrite.
const std::string nonascii = "José 50\nNED 40\nOLA 30\n日本 20\nQUE 10\nMüller 7\n";

// Each game scores 99, which beats every Easy entry and so takes first place. With three good
// entries CAL 55 drops off. With "Ann Lee 90" the line counts as an empty place, so its 90 ranks
// nowhere and both BEN and CAL stay.
const keptcase keptcases[] = {
    {"non-ASCII names", easylines, nonascii, "Zoë", "Zoë 99\nAMY 70\nBEN 60\n"},
    {"names that are not UTF-8", easylines, "\xff\xfe 50\nA\x01Z 40\nOLA 30\n" + hardlines, "NEW",
     "NEW 99\nAMY 70\nBEN 60\n"},
    {"a stray token on Easy", "Ann Lee 90\nBEN 60\nCAL 55\n", nonascii, "NEW",
     "NEW 99\nBEN 60\nCAL 55\n"},
    {"a stray token on Medium", easylines, "Ann Lee 90\nNED 40\nOLA 30\n" + hardlines, "NEW",
     "NEW 99\nAMY 70\nBEN 60\n"},
};

TEST_F(RecordScore, KeepsTheOtherLevelsByteForByte) {
  for (const auto& c : keptcases) {
    SCOPED_TRACE(c.what);
    writefile("Highscores.txt", c.easy + c.otherlevels);
    setplayer(c.player);
    recordscore(1, 99);
    // Compared as bytes and not as a parsed table, since parsing would hide a change in how a line
    // is written.
    std::string after = readfile("Highscores.txt");
    std::string others = c.otherlevels;
    // A damaged line is rewritten as an empty place, in its own place.
    std::string damaged = "Ann Lee 90\n";
    // Only the case with the stray token on Medium holds this line; for the others the expected
    // text stays as it was.
    if (auto at = others.find(damaged); at != std::string::npos) {
      others.replace(at, damaged.size(), std::string(emptyplacetoken) + " 0\n");
    }
    EXPECT_EQ(after, c.easyafter + others);
  }
}

// A missing file counts as nine empty places, so even -7 is placed. Medium begins after the three
// Easy lines, which puts ANN on the fourth line.
TEST_F(RecordScore, CreatesAMissingFileWithOneEntryALine) {
  setplayer("ANN");
  recordscore(2, -7);
  std::string empty = std::string(emptyplacetoken) + " 0\n";
  EXPECT_EQ(readfile("Highscores.txt"),
            empty + empty + empty + "ANN -7\n" + empty + empty + empty + empty + empty);
}

// An empty name has to be written as a token of its own, or its line would hold a score alone. 15
// falls between PIA 20 and QUE 10, so it takes second place, QUE moves to third and RAY -5 drops
// off.
TEST_F(RecordScore, TheEmptyNameReadsBackAsOneName) {
  writefile("Highscores.txt", tablefile(1, easylines));
  setplayer("");
  recordscore(3, 15);
  scoretable after = readtable(readfile("Highscores.txt"));
  EXPECT_EQ(after[tableposition(3, 2)], entry("", 15));
  EXPECT_EQ(after[tableposition(3, 3)], entry("QUE", 10));
}

// The name of 40 bytes and the last line, a megabyte without a score, each empty their own place,
// the second and the sixth. The file has no lines for Hard, so NEW 1 takes first place there, the
// seventh of the table.
TEST_F(RecordScore, RewritesADamagedFileKeepingWhatReads) {
  std::string damaged = "AMY 70\n" + std::string(40, 'L') + " 60\nCAL 55\nMAX 50\n\x01\x02 9\n";
  damaged += std::string(1 << 20, 'x');
  writefile("Highscores.txt", damaged);
  setplayer("NEW");
  recordscore(3, 1);
  EXPECT_EQ(readtable(readfile("Highscores.txt")),
            (scoretable{entry("AMY", 70), none, entry("CAL", 55), entry("MAX", 50),
                        entry("\x01\x02", 9), none, entry("NEW", 1), none, none}));
}

// A score below all three of its level leaves the file as it was: its
// layout, its spelling of numbers, lines past the ninth, and the file itself.
TEST_F(RecordScore, AScoreThatTakesNoPlaceLeavesTheFileAsItWas) {
  // All three read as 50, 40, 30 on Medium, but none is laid out as the game would write it, so
  // any rewrite would change the text.
  const std::string layouts[] = {
      "AMY 70\r\nBEN 60\r\nCAL 55\r\nMAX +50\r\nNED 040\r\nOLA 30\r\nPIA 20\r\nQUE 10\r\nRAY 5\r\n",
      "AMY 70 BEN 60 CAL 55 MAX 50 NED 40 OLA 30 PIA 20 QUE 10 RAY 5",
      "AMY 70\nBEN 60\nCAL 55\nMAX 50 x\n\nNED 40\nOLA 30\nPIA 20\nQUE 10\nRAY 5\nTENTH 1\n",
  };
  setplayer("LOW");
  for (const auto& text : layouts) {
    SCOPED_TRACE(text);
    writefile("Highscores.txt", text);
    struct stat before {};
    ASSERT_EQ(stat("Highscores.txt", &before), 0);
    // One point below OLA's 30, the lowest score that would still take a place.
    recordscore(2, 29);
    struct stat after {};
    ASSERT_EQ(stat("Highscores.txt", &after), 0);
    EXPECT_EQ(readfile("Highscores.txt"), text);
    // A new file moved over the old one would have another inode even with the same text, and a
    // write in place would show in the modification time.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_FALSE(tempfileleft());
  }
}

TEST_F(RecordScore, ALineOfAnyLengthCostsOnlyItsOwnPlace) {
  std::string note(100 * 1024, 'n');
  // The blank splits the line into two words, the second of which is no number, so the line reads
  // as one empty place.
  note[4000] = ' ';
  writefile("Highscores.txt", "AMY 70\n" + note + "\nCAL 55\nMAX 50 7\nNED 40\n");
  scoretable table;
  std::string cause;
  // Damaged lines don't make the read fail: the status is still read, and the damage shows only as
  // empty places.
  ASSERT_EQ(loadtable("Highscores.txt", table, cause), readstatus::read);
  // The four places not listed here are empty.
  EXPECT_EQ(table, (scoretable{entry("AMY", 70), none, entry("CAL", 55), entry("MAX", 50),
                               entry("NED", 40)}));
}

}  // namespace
