// Shift with the arrows picks a straight run as a drag does: each move
// shows the run from the letter where it began to the cursor, Shift let go
// between the moves or not, and a plain key ends it. Its first letter
// decides whether it picks or drops every letter it covers.
#include <optional>

#include "keys.h"
#include "play/game.h"
#include "play_fixture.h"

using namespace canvas::testing;

namespace {

stroke S(stroke s) { return shifted(s); }

// The cursor is the focus mark 15 wide; with no such mark the result is empty. Cells are 20 apart,
// with 50 and 150 as the offsets of column 0 and row 0, so a mark at 150, 190 gives column 5, row
// 2.
std::optional<std::pair<int, int>> cursorcell() {
  for (const auto& m : focusmarks())
    if (m.width == 15)
      return {{(static_cast<int>(m.x) - 50) / 20, (static_cast<int>(m.y) - 150) / 20}};
  return {};
}

std::vector<stroke> repeated(stroke s, int times) { return std::vector<stroke>(times, s); }

std::vector<stroke> operator+(std::vector<stroke> a, const std::vector<stroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct runcase {
  const char* what;
  std::vector<std::pair<int, int>> clickedfirst;  // column, row
  std::vector<stroke> strokes;  // after a Right that shows the cursor on the top-left letter
                                // and the clicks; then Escape drops a run still open
  std::vector<std::pair<int, int>> picked;  // the squares after, in the board's order
  std::pair<int, int> cursor;
};

const std::vector<stroke> shifttapped = {S(kright), kshiftup};

const runcase runcases[] = {
    {"Shift and five Rights pick six letters",
     {},
     repeated(S(kright), 5) + std::vector{kenter},
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
     {5, 0}},
    {"Shift tapped before each of five Rights picks six letters",
     {},
     shifttapped + shifttapped + shifttapped + shifttapped + shifttapped + std::vector{kenter},
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
     {5, 0}},
    {"letting Shift go leaves the run open, and Escape drops it",
     {},
     repeated(S(kright), 2) + std::vector{kshiftup},
     {},
     {2, 0}},
    {"leftwards",
     {},
     repeated(kright, 6) + repeated(S(kleft), 3) + std::vector{kenter},
     {{6, 0}, {5, 0}, {4, 0}, {3, 0}},
     {3, 0}},
    {"down a column",
     {},
     repeated(S(kdown), 3) + std::vector{kenter},
     {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
     {0, 3}},
    {"up a column",
     {},
     repeated(kdown, 4) + repeated(S(kup), 2) + std::vector{kenter},
     {{0, 4}, {0, 3}, {0, 2}},
     {0, 2}},
    {"a diagonal",
     {},
     {S(kright), S(kdown), S(kright), S(kdown), kenter},
     {{0, 0}, {1, 1}, {2, 2}},
     {2, 2}},
    {"a move off every line leaves the run where it was",
     {},
     {S(kright), S(kright), S(kdown), kenter},
     {{0, 0}, {1, 0}, {2, 0}},
     {2, 1}},
    {"held arrows go on with the run",
     {},
     {S(kright), held(S(kright)), held(S(kright)), kenter},
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
     {3, 0}},
    {"the edge stops the run",
     {},
     repeated(kright, 12) + repeated(S(kright), 4) + std::vector{kenter},
     {{12, 0}, {13, 0}, {14, 0}},
     {14, 0}},
    {"at the edge an arrow that cannot move begins no run", {}, {S(kleft), S(kup)}, {}, {0, 0}},
    {"Shift with End runs to the row's end",
     {},
     repeated(kright, 10) + std::vector{S(kend), kenter},
     {{10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}},
     {14, 0}},
    {"Shift with Home runs to the row's start",
     {},
     {kright, kright, S(khome), kenter},
     {{2, 0}, {1, 0}, {0, 0}},
     {0, 0}},
    {"back to where it began picks that letter alone",
     {},
     {S(kright), S(kleft), kenter},
     {{0, 0}},
     {0, 0}},
    {"from a letter not picked it picks all, the picked ones staying",
     {{2, 0}, {7, 0}},
     std::vector{khome} + repeated(S(kright), 4) + std::vector{kenter},
     {{2, 0}, {7, 0}, {0, 0}, {1, 0}, {3, 0}, {4, 0}},
     {4, 0}},
    {"from a picked letter it drops all, the others staying dropped",
     {{0, 0}, {2, 0}, {9, 0}},
     std::vector{khome} + repeated(S(kright), 3) + std::vector{kenter},
     {{9, 0}},
     {3, 0}},
    {"a click then Shift and three Rights picks the four",
     {{2, 12}},
     repeated(S(kright), 3) + std::vector{kenter},
     {{2, 12}, {3, 12}, {4, 12}, {5, 12}},
     {5, 12}},
    {"a click that drops, then Shift and Rights, drops on",
     {{3, 12}, {4, 12}, {2, 12}, {2, 12}},
     repeated(S(kright), 2) + std::vector{kenter},
     {},
     {4, 12}},
    {"Escape after a click drops the run and leaves the click",
     {{2, 12}},
     {S(kright), S(kright)},
     {{2, 12}},
     {4, 12}},
    {"a run after a click and a plain move begins anew",
     {{2, 12}},
     {kleft, S(kright), S(kright), kenter},
     {{2, 12}, {1, 12}, {3, 12}},
     {3, 12}},
    {"Space ends the run and does no more",
     {},
     {S(kright), S(kright), S(kspace)},
     {{0, 0}, {1, 0}, {2, 0}},
     {2, 0}},
    {"Enter ends the run and does no more", {}, {S(kright), S(kenter)}, {{0, 0}, {1, 0}}, {1, 0}},
    {"an arrow without Shift ends the run, then moves",
     {},
     {S(kright), S(kright), kdown},
     {{0, 0}, {1, 0}, {2, 0}},
     {2, 1}},
    {"arrows without Shift pick nothing", {}, {kright, kright}, {}, {2, 0}},
    {"two runs one after the other",
     {},
     {S(kright), kdown, S(kright), kenter},
     {{0, 0}, {1, 0}, {1, 1}, {2, 1}},
     {2, 1}},
};

using ShiftRuns = KnownPuzzle;

TEST_F(ShiftRuns, EachRunPicksWhatItCovers) {
  for (const auto& c : runcases) {
    SCOPED_TRACE(c.what);
    std::vector<square> picked;
    std::optional<std::pair<int, int>> cursor;
    std::vector<std::function<void()>> steps;
    steps.push_back([&c] {
      push(kright);  // the cursor shows on the top-left letter
      for (auto [col, row] : c.clickedfirst) {
        pressCell(col, row);
        releaseAt(cellx(col), celly(row));
      }
    });
    for (const stroke& s : c.strokes) steps.push_back([s] { push(s); });
    steps.push_back([] { push(kescape); });
    steps.push_back([&] {
      picked = squares();
      cursor = cursorcell();
      pressBack();
    });
    runsteps(steps);
    playpuzzle();
    std::vector<square> expected;
    for (auto [col, row] : c.picked) expected.push_back({col, row, 0});
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(cursor, c.cursor);
  }
}

// The run shows as it will be: a square on every letter of a run that
// picks, none on any of one that drops.
TEST_F(ShiftRuns, WhileOpenTheRunShowsAsItWillBe) {
  std::vector<std::vector<square>> shown;
  auto look = [&](stroke next) {
    return [&shown, next] {
      shown.push_back(squares());
      push(next);
    };
  };
  runsteps(std::vector<std::function<void()>>{
      [] {
        pressCell(1, 0);
        releaseAt(cellx(1), celly(0));
        push(kleft);  // acts at once after the click: the cursor on 0
      },
      [] { push(S(kright)); }, look(S(kright)), look(S(kleft)), look(kshiftup), look(kenter),
      look(S(kleft)), look(kenter), look(kescape),
      [&] {
        shown.push_back(squares());
        pressBack();
      }});
  playpuzzle();
  using row = std::vector<square>;
  ASSERT_EQ(shown.size(), 8u);
  EXPECT_EQ(shown[0], (row{{1, 0, 0}, {0, 0, 0}}));             // 0 not picked: the run picks
  EXPECT_EQ(shown[1], (row{{1, 0, 0}, {0, 0, 0}, {2, 0, 0}}));  // on to 2
  EXPECT_EQ(shown[2], (row{{1, 0, 0}, {0, 0, 0}}));             // back to 1
  EXPECT_EQ(shown[3], (row{{1, 0, 0}, {0, 0, 0}}));             // Shift let go
  EXPECT_EQ(shown[4], (row{{1, 0, 0}, {0, 0, 0}}));             // ended by Enter
  EXPECT_EQ(shown[5], row{});  // from picked 1 to 0: the run drops both
  EXPECT_EQ(shown[6], row{});  // Enter drops them
  EXPECT_EQ(shown[7], row{});  // and Escape, the run over, changes nothing
}

// A run under way when the time runs out picks nothing: its letters were
// only shown, and the board takes no letter after the time is up.
TEST_F(ShiftRuns, ARunUnderWayAtTimeUpPicksNothing) {
  // syncclock fills this in while the screen runs, and the later at steps read it through a
  // reference, so it must outlive playpuzzle and syncclock must come first.
  double startsecond = 0;
  std::vector<square> underway, after;
  std::vector<std::string> result;
  // The clock shows 110 after ten seconds, so it counts down from 120. Two moves at 118 make a run
  // with two seconds to spare, and 121 is past the end, where Shift is let go and one more shifted
  // arrow is tried.
  runsteps(std::vector<step>{syncclock(startsecond), act([] { push(kright); }),
                             at(startsecond, 118), act([] {
                               push(S(kright));
                               push(S(kright));
                             }),
                             act([&] { underway = squares(); }), at(startsecond, 121), act([] {
                               push(kshiftup);
                               push(S(kright));
                             }),
                             act([&] {
                               after = squares();
                               pressSubmit();
                             }),
                             act([&] {
                               result = shownresult();
                               pressBack();
                             })});
  playpuzzle();
  // Two moves from the first letter cover three letters, which shows there was a run to lose.
  EXPECT_EQ(underway.size(), 3u);
  EXPECT_TRUE(after.empty());
  ASSERT_EQ(result.size(), 4u);
  // The letters that were only shown must not be counted either: submitting finds none right and
  // none wrong.
  EXPECT_EQ(result[1], "Correct letters chosen: 0");
  EXPECT_EQ(result[2], "Wrong letters chosen: 0");
}

// A press ends a run as Enter does, then acts as a press.
TEST_F(ShiftRuns, APressEndsTheRunFirst) {
  std::vector<square> picked;
  // No release of Shift is sent, so the press alone has to end the run.
  runsteps(std::vector<std::function<void()>>{[] { push(kright); },
                                              [] {
                                                push(S(kright));
                                                push(S(kright));
                                              },
                                              [] {
                                                pressCell(5, 5);
                                                releaseAt(cellx(5), celly(5));
                                              },
                                              [&] {
                                                picked = squares();
                                                pressBack();
                                              }});
  playpuzzle();
  // The run's three letters stand before the pressed one; had the press acted first, 5,5 would
  // lead the list.
  EXPECT_EQ(picked, (std::vector<square>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 0}}));
}

}  // namespace
