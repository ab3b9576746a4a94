// The level chooser and the board from the keyboard: the cursor, the focus
// between the grid and the buttons, and keys that must not end a game.
#include "keys.h"

#include <optional>

#include "play/game.h"
#include "play_fixture.h"
#include "widgets/presses.h"

using namespace canvas::testing;

namespace {

// One way through the level chooser: the keys pressed and the level that must come out.
struct levelcase {
  const char* what;
  bool reachedbykey;  // the name was entered with Enter, not left by a click
  std::vector<stroke> strokes;
  int level;
};

// When the chooser is reached by a click, the first key only shows the focus on Easy. So in "Down
// wraps" the first Down shows it, the next three go to Medium, Hard and back to Easy, and Enter
// gives 1. Reached by a key, the focus already shows and the first Up goes straight to Hard.
// Letters choose without the focus, but not when they are repeats of a held key.
const levelcase levelcases[] = {
    {"the first Enter only shows the focus", false, {kenter, kenter}, 1},
    {"the first Down only shows the focus", false, {kdown, kspace}, 1},
    {"Down moves", false, {kdown, kdown, kenter}, 2},
    {"Tab moves", false, {ktab, ktab, ktab, kenter}, 3},
    {"Down wraps", false, {kdown, kdown, kdown, kdown, kenter}, 1},
    {"Up wraps", false, {kup, kup, kenter}, 3},
    {"M chooses at once", false, {text('m')}, 2},
    {"H chooses at once", false, {text('H')}, 3},
    {"E chooses at once", false, {kdown, kdown, text('e')}, 1},
    {"a held H does nothing", false, {held(text('h')), kenter, kenter}, 1},
    {"a held M does nothing", false, {held(text('m')), text('h')}, 3},
    {"reached by a key, Down then Enter gives Medium", true, {kdown, kenter}, 2},
    {"reached by a key, the first Enter gives Easy", true, {kenter}, 1},
    {"reached by a key, Up wraps at once", true, {kup, kspace}, 3},
};

using LevelKeys = PlayScreen;

TEST_F(LevelKeys, EachSequenceChoosesItsLevel) {
  for (const auto& c : levelcases) {
    SCOPED_TRACE(c.what);
    // Set anew for each case, since it decides whether the first key acts or only shows the focus.
    notechoice(c.reachedbykey);
    std::vector<std::function<void()>> steps;
    // One step for a stroke, so the chooser takes them one at a time. The stroke is copied because
    // the loop variable does not last until the step runs.
    for (const stroke& s : c.strokes) steps.push_back([s] { push(s); });
    runsteps(steps);
    EXPECT_EQ(chooselevel(), c.level);
    // The choice must reach the shared level as well as the return value.
    EXPECT_EQ(level, c.level);
  }
}

// What a game shows after its keys: the picked cells, the cursor's cell,
// the focused button's centre, and how it ended.
struct outcome {
  std::vector<square> picked;
  std::optional<std::pair<int, int>> cursor;  // column, row
  // Empty when no button has the focus, just as cursor is empty when the grid has not.
  std::optional<std::pair<double, double>> ring;
  bool submitted = false;
};

// The fields from picked on have defaults, so a row names only what it expects beyond an untouched
// board. An empty cursor or ring is itself an expectation: that mark must not be shown.
struct boardcase {
  const char* what;
  bool reachedbykey;  // the level was chosen by a key, not a click
  std::vector<stroke> strokes;
  std::vector<std::pair<int, int>> picked = {};  // column, row
  std::optional<std::pair<int, int>> cursor = {};
  std::optional<std::pair<double, double>> ring = {};
  bool submitted = false;
  bool returned = false;  // the keys left the game
};

// The centres of the focus rings around the two buttons, as focusmarks() reports them.
const std::pair<double, double> submitring{425, 460}, backring{150, 525};

// Unless the level was chosen by a key, the first key only shows the cursor at column 0, row 0.
// Tab then goes from the grid to the words, Submit, Back, Exit and round to the grid, so three
// Tabs reach Submit and six the grid again. For the bottom right corner 17 Downs are sent: one
// shows the cursor, 14 reach the last row and two must have no effect. Submitting moves the focus
// to Back, which is why those rows expect backring.
const boardcase boardcases[] = {
    {"the first Space only shows the cursor", false, {kspace}, {}, {{0, 0}}},
    {"the first Enter only shows the cursor", false, {kenter}, {}, {{0, 0}}},
    {"Space picks the top-left letter", false, {kright, kspace}, {{0, 0}}, {{0, 0}}},
    {"the first arrow only shows the cursor", false, {kright}, {}, {{0, 0}}},
    {"arrows move", false, {kright, kright, kdown, kspace}, {{1, 1}}, {{1, 1}}},
    {"the cursor stops at the top and left",
     false,
     {kdown, kup, kup, kleft, kspace},
     {{0, 0}},
     {{0, 0}}},
    {"End and Home go to the row's ends",
     false,
     {kdown, kdown, kend, kspace, khome, kspace},
     {{14, 1}, {0, 1}},
     {{0, 1}}},
    {"the cursor stops at the bottom right",
     false,
     {kdown, kdown, kdown, kdown, kdown, kdown, kdown, kdown, kdown,  kdown,
      kdown, kdown, kdown, kdown, kdown, kdown, kdown, kend,  kright, kspace},
     {{14, 14}},
     {{14, 14}}},
    {"a held arrow moves at the repeat",
     false,
     {kright, kright, held(kright), held(kright)},
     {},
     {{3, 0}}},
    {"Space again drops the letter", false, {kspace, kspace, kspace}, {}, {{0, 0}}},
    {"a held Space picks once",
     false,
     {kright, kspace, held(kspace), held(kspace)},
     {{0, 0}},
     {{0, 0}}},
    {"Enter picks as Space does", false, {kenter, kright, kenter}, {{1, 0}}, {{1, 0}}},
    {"Enter and Space drop as they pick", false, {kenter, kenter, kspace}, {}, {{0, 0}}},
    {"a held Enter picks once", false, {kenter, kenter, held(kenter)}, {{0, 0}}, {{0, 0}}},
    {"Escape does nothing on a running board",
     false,
     {kspace, kspace, kescape, kescape, held(kenter)},
     {{0, 0}},
     {{0, 0}}},
    {"Escape then Space picks, and the game goes on",
     false,
     {kright, kescape, kspace},
     {{0, 0}},
     {{0, 0}}},
    {"Escape on Submit does nothing",
     false,
     {ktab, ktab, ktab, kescape, kspace},
     {},
     {},
     backring,
     true},
    {"the first Tab only shows the cursor", false, {ktab}, {}, {{0, 0}}},
    {"Tab moves from the grid through the words to Submit",
     false,
     {ktab, ktab, ktab},
     {},
     {},
     submitring},
    {"Tab comes back to the grid",
     false,
     {ktab, ktab, ktab, ktab, ktab, ktab, kright, kspace},
     {{1, 0}},
     {{1, 0}}},
    {"Shift+Tab goes the other way", false, {kbacktab, kbacktab, kbacktab}, {}, {}, backring},
    {"Enter on Submit submits", false, {ktab, ktab, ktab, kenter}, {}, {}, backring, true},
    {"Space on Submit submits", false, {ktab, ktab, ktab, kspace}, {}, {}, backring, true},
    {"Space on Back leaves", false, {ktab, ktab, ktab, ktab, kspace}, {}, {}, {}, false, true},
    {"reached by a key, the cursor shows and the first Space picks",
     true,
     {kspace},
     {{0, 0}},
     {{0, 0}}},
    {"reached by a key, the first arrow moves", true, {kright, kspace}, {{1, 0}}, {{1, 0}}},
    {"reached by a key, Tab goes on through the words to Submit",
     true,
     {ktab, ktab},
     {},
     {},
     submitring},
    {"Escape on the result leaves",
     false,
     {ktab, ktab, ktab, kenter, kescape},
     {},
     {},
     {},
     true,
     true},
    {"after submission Tab passes Exit, the grid and the words, not Submit",
     false,
     {ktab, ktab, ktab, kenter, ktab, ktab, ktab, ktab},
     {},
     {},
     backring,
     true},
};

using BoardKeys = KnownPuzzle;

TEST_F(BoardKeys, EachSequenceHasItsEffect) {
  for (const auto& c : boardcases) {
    SCOPED_TRACE(c.what);
    notechoice(c.reachedbykey);
    // The existence of this file is how a submission is recognised, so one from the case before
    // would make this case look submitted.
    std::filesystem::remove("Highscores.txt");
    bool reachedend = false;
    outcome seen;
    {
      std::vector<std::function<void()>> steps;
      for (const stroke& s : c.strokes) steps.push_back([s] { push(s); });
      // Runs after the strokes, if the game is still on. Keys that leave the game end playpuzzle()
      // first, and reachedend then stays false.
      steps.push_back([&] {
        reachedend = true;
        // Read before the squares, because after submission the squares show the marking and no
        // longer just the picks.
        seen.submitted = scorefileexists();
        for (const square& s : squares())
          if (!seen.submitted) seen.picked.push_back(s);
        for (const auto& m : focusmarks()) {
          // The width tells the two marks apart: the cursor on a letter is 15 wide, and any other
          // mark is taken for a button's ring.
          if (m.width == 15) {
            // From the centre back to the cell: x 70, y 170 gives column 1, row 1.
            seen.cursor = {{(static_cast<int>(m.x) - 50) / 20, (static_cast<int>(m.y) - 150) / 20}};
          } else {
            seen.ring = {{m.x, m.y}};
          }
        }
        pressBack();
      });
      runsteps(steps);
      playpuzzle();
    }
    EXPECT_EQ(!reachedend, c.returned);
    // The last step never ran, so seen is still empty and only the score file can be checked.
    if (c.returned) {
      EXPECT_EQ(scorefileexists(), c.submitted);
      continue;
    }
    std::vector<square> expected;
    // A picked square has colour 0 while the game is running.
    for (auto [col, row] : c.picked) expected.push_back({col, row, 0});
    EXPECT_EQ(seen.submitted, c.submitted);
    // After submission nothing was gathered in picked, so there is nothing to compare.
    if (!c.submitted) {
      EXPECT_EQ(seen.picked, expected);
    }
    EXPECT_EQ(seen.cursor, c.cursor);
    EXPECT_EQ(seen.ring, c.ring);
  }
}

// After a press on a letter the keys go on from there, not from where the
// hidden cursor was before it, and the first of them acts: the player knows
// where it will.
TEST_F(BoardKeys, APressOnALetterMovesTheCursorThere) {
  std::vector<square> seen;
  std::optional<std::pair<int, int>> cursor;
  runsteps(
      {[] { push(kright); },
       [] {
         // The release that follows ends the press, so no drag is left open when the arrows come.
         pressAt(110, 190);  // column 3, row 2
         releaseAt(110, 190);
       },
       [] { push(kright); }, [] { push(kright); }, [] { push(kspace); },
       [&] {
         seen = squares();
         for (const auto& m : focusmarks())
           if (m.width == 15)
             cursor = {{(static_cast<int>(m.x) - 50) / 20, (static_cast<int>(m.y) - 150) / 20}};
         pressBack();
       }});
  playpuzzle();
  // The press picked column 3, row 2. The two Rights both moved, to columns 4 and 5, and Space
  // picked there; had the first only shown the cursor, the second pick would be at column 4.
  EXPECT_EQ(seen, (std::vector<square>{{3, 2, 0}, {5, 2, 0}}));
  EXPECT_EQ(cursor, (std::pair<int, int>{5, 2}));
}

// Going backwards, the first Shift+Tab shows the cursor, the second goes from the grid to Exit,
// and Space presses it. It runs in a child process because the program itself ends.
TEST_F(BoardKeys, ExitIsReachedByTabAndLeavesTheProgram) {
  EXPECT_EXIT(
      {
        runsteps({[] { push(kbacktab); }, [] { push(kbacktab); }, [] { push(kspace); }});
        playpuzzle();
      },
      testing::ExitedWithCode(0), "");
}

// The grid keeps the focus after the time is up, so that it can still be
// read, and picks nothing; Tab goes on through the words to Submit.
TEST_F(BoardKeys, AfterTimeUpTheCursorMovesAndPicksNothing) {
  double startsecond = 0;
  std::vector<canvas::testing::ShapeInfo> marks;
  std::vector<square> picked;
  // The first Right is sent while the clock still runs and only shows the cursor at column 0. The
  // wait to second 121 then passes the limit of 120 with the focus on the grid.
  runsteps(std::vector<step>{syncclock(startsecond), act([] { push(kright); }),
                             at(startsecond, 121), act([&] {
                               // Moves the cursor to column 1, which is why cellx(1) is expected
                               // below; the Space after it must pick nothing.
                               push(kright);
                               push(text(' '));
                             }),
                             act([&] {
                               // Read before the Tabs, which take the focus off the grid.
                               marks = focusmarks();
                               picked = squares();
                               // One Tab to the words and one to Submit, for the Enter in the next
                               // step.
                               push(ktab);
                               push(ktab);
                             }),
                             act([] { push(kenter); }), act([] { pressBack(); })});
  playpuzzle();
  ASSERT_EQ(marks.size(), 1u);  // the cursor, two cells on
  EXPECT_EQ(marks[0].x, cellx(1));
  EXPECT_EQ(marks[0].y, celly(0));
  EXPECT_TRUE(picked.empty());
  // Enter pressed Submit.
  EXPECT_TRUE(scorefileexists());
}

TEST_F(BoardKeys, KeysMadeWhileTheBoardLoadsAreDropped) {
  // A key in each frame until the board's last part is drawn; one typed on
  // the ready board would pick.
  onFrame([] {
    // Space is the key that would do harm if kept: the first would show the cursor and the next
    // would pick the letter under it.
    if (!isShown("Submit Solution")) typeKey(' ');
  });
  std::vector<square> picked;
  runsteps({[&] {
    // The first step runs once the board takes input, so the hook is removed there, before the
    // squares are read.
    onFrame({});
    picked = squares();
    pressBack();
  }});
  playpuzzle();
  EXPECT_TRUE(picked.empty());
}

// The cursor on the widest letters, picked and not.
TEST_F(BoardKeys, TheCursorCoversOnlyWhiteOnPickedAndUnpickedLetters) {
  // Overwrites the start of the top row before the board is drawn. W and M come twice, so each
  // letter can stand both on a picked cell and on an unpicked one.
  for (int c = 0; c < 4; ++c) grid[0][c] = "WMWM"[c];
  std::vector<markedpixels> marks;
  std::vector<std::uint32_t> before;
  std::vector<step> steps{act([] {
                            pressCell(0, 0);
                            pressCell(1, 0);
                          }),
                          act([&] {
                            // The reference picture, taken after the picks but before the key, so
                            // a difference from it comes from the cursor and not from the squares.
                            before = picture();
                            push(kright);  // shows the cursor on the picked W
                          })};
  for (int col = 1; col <= 4; ++col) {
    // Compares first and moves on afterwards, so each comparison sees the cursor where the key
    // before it left it.
    steps.push_back(act([&] {
      marks.push_back(comparemarked(before, picture()));
      push(kright);
    }));
  }
  steps.push_back(act([] { pressBack(); }));
  runsteps(steps);
  playpuzzle();
  ASSERT_EQ(marks.size(), 4u);
  for (const auto& m : marks) {
    // 289 - 169 = 120 changed pixels, the same on the four cells compared, whatever letter is
    // under the cursor.
    EXPECT_EQ(m.marked, 17 * 17 - 13 * 13);  // a crisp 2-pixel ring around a 13 by 13 inside
    EXPECT_EQ(m.wrong, 0);
  }
}

}  // namespace
