// The high-score viewer, run on the headless canvas.
#include <string>
#include <utility>
#include <vector>

#include "gfx/testing.h"
#include "scorefolder.h"
#include "scores/scores.h"

using namespace std::string_literals;

namespace {

namespace kit = canvas::testing;

struct line {
  std::string text;
  double y;
  bool operator==(const line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const line& l) {
  return out << '"' << l.text << "\" at y " << l.y;
}

// Runs the viewer and returns the texts it shows, all of which must be
// centred on x 250, then leaves it with Back.
std::vector<line> viewershows() {
  std::vector<line> shown;
  bool seen = false;
  kit::onIdle([&] {
    if (seen) return;
    seen = true;
    for (const auto& text : kit::visibleTexts()) {
      EXPECT_EQ(text.x, 250) << text.text;
      shown.push_back({text.text, text.y});
    }
    kit::pressAt(250, 550);
  });
  highscores();
  kit::onIdle({});
  return shown;
}

// A row as the viewer makes it: left to right whatever the name's script,
// with the name's own direction kept inside an isolate.
std::string row(const std::string& name, int points) {
  return "\u200E\u2068" + name + "\u2069 " + std::to_string(points);
}

// The listing for nine rows of text, in file order.
std::vector<line> listing(const std::vector<std::string>& rows) {
  std::vector<line> lines{{"Highscores: ", 130}};
  const char* labels[] = {"Easy: ", "Medium: ", "Hard: "};
  double y = 150;
  for (int level = 0; level < 3; ++level) {
    lines.push_back({labels[level], y});
    for (int place = 0; place < 3; ++place) lines.push_back({rows[3 * level + place], y += 30});
    y += 30;
  }
  lines.push_back({"Back to Main Menu", 550});
  return lines;
}

class Viewer : public ScoreFolder {
 protected:
  void SetUp() override {
    ScoreFolder::SetUp();
    kit::setStuckAfter(5);
  }
};

TEST_F(Viewer, WithoutAFileShowsOnlyTheNoticeAndBack) {
  EXPECT_EQ(viewershows(),
            (std::vector<line>{{"No Highscores Available", 250}, {"Back to Main Menu", 550}}));
  EXPECT_TRUE(kit::liveShapes().empty());
}

TEST_F(Viewer, ListsNineEntriesUnderTheirLevels) {
  const std::string name30(30, 'N');
  writefile("Highscores.txt", "AMY 70\nJosé 60\n" + name30 +
                                  " 55\nMAX 50\nNED\t40\r\nOLA 30\n日本 20\nQUE 10\nMüller -5\n");
  EXPECT_EQ(viewershows(), listing({row("AMY", 70), row("José", 60), row(name30, 55),
                                    row("MAX", 50), row("NED", 40), row("OLA", 30), row("日本", 20),
                                    row("QUE", 10), row("Müller", -5)}));
}

TEST_F(Viewer, ShowsEmptyPlacesAsDashesAndNeverWritesTheFile) {
  const std::string file = "AMY 70\n" + std::string(emptynametoken) + " 45\n" +
                           std::string(emptyplacetoken) + " 0\nMAX five\nNED 40\n" +
                           std::string(200, 'L') + " 1\nPIA";
  writefile("Highscores.txt", file);
  EXPECT_EQ(viewershows(),
            listing({row("AMY", 70), row("", 45), "-", "-", row("NED", 40), "-", "-", "-", "-"}));
  EXPECT_EQ(readfile("Highscores.txt"), file);
}

TEST_F(Viewer, BytesThatAreNotUtf8ShowAsReplacementsAndStayInTheFile) {
  const std::string file = "\xff\xfe 2\nA\0B 3\nZo\xc3 4\n"s;
  writefile("Highscores.txt", file);
  EXPECT_EQ(viewershows(), listing({row("\uFFFD\uFFFD", 2), row("A\uFFFDB", 3), row("Zo\uFFFD", 4),
                                    "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(readfile("Highscores.txt"), file);
}

// U+202E before "Ann" with -106 would show as "601- nnA", U+061C before 99
// with 5 as "5 99", and U+2028 would break the row in two; the file keeps
// each name as it was. The zero-width joiner stays: scripts need it.
TEST_F(Viewer, CharactersANameMayNotHoldShowAsReplacementsAndStayInTheFile) {
  const std::string file =
      "\u202EAnn -106\nA\u2066B\u2069C 12\n\u202A\u202B\u202C\u202D 1\nx\u200Ey\u200F 2\n"
      "\u2067\u2068 3\n\u061C99 5\nA\u2028B\u2029C\u0085D 6\nE\x01\x1b\x7f\u009FF 7\nG\u200DH 8\n";
  writefile("Highscores.txt", file);
  EXPECT_EQ(viewershows(),
            listing({row("\uFFFDAnn", -106), row("A\uFFFDB\uFFFDC", 12),
                     row("\uFFFD\uFFFD\uFFFD\uFFFD", 1), row("x\uFFFDy\uFFFD", 2),
                     row("\uFFFD\uFFFD", 3), row("\uFFFD99", 5), row("A\uFFFDB\uFFFDC\uFFFDD", 6),
                     row("E\uFFFD\uFFFD\uFFFD\uFFFDF", 7), row("G\u200DH", 8)}));
  EXPECT_EQ(readfile("Highscores.txt"), file);
}

TEST_F(Viewer, ReadsTheFileAfreshOnEachVisit) {
  writefile("Highscores.txt", "AMY 70\nBEN 60\nCAL 55\nMAX 50\nNED 40\nOLA 30\n");
  std::vector<line> first = viewershows();
  EXPECT_EQ(viewershows(), first);
  setplayer("NEW");
  recordscore(2, 45);
  EXPECT_EQ(viewershows(), listing({row("AMY", 70), row("BEN", 60), row("CAL", 55), row("MAX", 50),
                                    row("NEW", 45), row("NED", 40), "-", "-", "-"}));
}

TEST_F(Viewer, EnterSpaceAndEscapeGoBack) {
  for (int key : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "key " << key);
    kit::onIdle([key] {
      if (key == 0) kit::typeKey(13);
      if (key == 1) kit::typeKey(' ');
      if (key == 2) kit::pressKey(canvas::KeyEscape);
    });
    highscores();  // a key that does not leave ends in kit::Stuck
    kit::onIdle({});
    EXPECT_TRUE(kit::liveShapes().empty());
  }
}

TEST_F(Viewer, BackBandIsInclusiveAndNothingElseLeaves) {
  for (auto [x, y] : {std::pair{150, 525}, std::pair{350, 575}}) {
    SCOPED_TRACE(testing::Message() << "corner " << x << "," << y);
    int stage = 0;
    bool stayed = false;
    kit::onIdle([&, x = x, y = y] {
      if (stage == 0) {
        for (auto [ox, oy] : {std::pair{250, 524}, {250, 576}, {149, 550}, {351, 550}}) {
          kit::pressAt(ox, oy);
        }
        kit::releaseAt(250, 550);
        kit::dragTo(250, 550);
        kit::typeKey('a');
        kit::typeKey(8);  // Backspace
      } else if (stage == 1) {
        stayed = true;
        kit::pressAt(x, y);
      }
      ++stage;
    });
    highscores();  // a corner press that is ignored ends in kit::Stuck
    EXPECT_TRUE(stayed);
    EXPECT_EQ(stage, 2);
  }
}

}  // namespace
