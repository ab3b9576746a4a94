// Picking a word with one drag: the letters it picks, checked against the
// same result made by clicks one by one, before and after the marking. A
// drag picks every letter it covers when its first letter was not picked,
// drops every one when it was, and keeps the line it first took.
#include <algorithm>

#include "keys.h"
#include "play/game.h"
#include "play/picking.h"
#include "play_fixture.h"

using namespace canvas::testing;

namespace {

// A pointer position in window units. Cells are given as column and row pairs instead.
struct point {
  int x, y;
};
point centre(int c, int r) { return {cellx(c), celly(r)}; }

struct dragcase {
  const char* what;
  std::vector<std::pair<int, int>> clickedfirst;  // cells picked before the drag
  point press;
  std::vector<point> moves;
  point release;
  std::vector<std::pair<int, int>> clicks;  // clicks that leave the board as the drag does
};

const dragcase dragcases[] = {
    {"along a row",
     {},
     centre(2, 2),
     {centre(4, 2), centre(6, 2)},
     centre(6, 2),
     {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
    {"down a column",
     {},
     centre(5, 1),
     {centre(5, 4)},
     centre(5, 4),
     {{5, 1}, {5, 2}, {5, 3}, {5, 4}}},
    {"along a diagonal",
     {},
     centre(1, 1),
     {centre(3, 3)},
     centre(4, 4),
     {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    {"backwards up the other diagonal",
     {},
     centre(8, 12),
     {centre(10, 10)},
     centre(11, 9),
     {{8, 12}, {9, 11}, {10, 10}, {11, 9}}},
    {"backwards along a row",
     {},
     centre(10, 3),
     {centre(8, 3)},
     centre(7, 3),
     {{10, 3}, {9, 3}, {8, 3}, {7, 3}}},
    {"released off the line",
     {},
     centre(2, 2),
     {centre(5, 2), centre(7, 4)},
     centre(7, 4),
     {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
    {"released outside the grid",
     {},
     centre(3, 3),
     {centre(3, 8)},
     {20, 310},
     {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}}},
    {"a fast move off the line in one report",
     {},
     centre(2, 6),
     {centre(9, 6), centre(9, 9)},
     centre(9, 9),
     {{2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {8, 6}, {9, 6}}},
    {"moving back shrinks it",
     {},
     centre(2, 2),
     {centre(8, 2), centre(4, 2)},
     centre(4, 2),
     {{2, 2}, {3, 2}, {4, 2}}},
    {"from a letter not picked, over letters picked before",
     {{4, 2}, {9, 2}},
     centre(2, 2),
     {centre(6, 2)},
     centre(6, 2),
     {{2, 2}, {3, 2}, {5, 2}, {6, 2}}},
    {"from a picked letter, over letters picked and not",
     {{2, 2}, {4, 2}, {6, 2}, {9, 2}},
     centre(2, 2),
     {centre(7, 2)},
     centre(7, 2),
     {{2, 2}, {4, 2}, {6, 2}}},
    {"slid off its column, it keeps the column",
     {},
     centre(3, 5),
     {centre(3, 8), {345, celly(8)}},
     {345, celly(8)},
     {{3, 5}, {3, 6}, {3, 7}, {3, 8}}},
    {"back up its column and off it, it is shortened, not turned",
     {},
     centre(3, 5),
     {centre(3, 9), centre(3, 7), {200, celly(7)}},
     {200, celly(7)},
     {{3, 5}, {3, 6}, {3, 7}}},
    {"a press and release on one letter",
     {},
     centre(3, 3),
     {{cellx(3) + 5, celly(3) - 5}},
     centre(3, 3),
     {{3, 3}}},
    {"within one letter's square", {}, {41, 141}, {{59, 159}}, {59, 159}, {{0, 0}}},
};

using Drags = KnownPuzzle;

// The board after the input, and its squares and counts once it is marked
// (the score itself also counts the seconds, which differ between runs).
struct boardlook {
  // Taken before the submit, so it holds the whole window as the input left it, not only the
  // squares.
  decltype(scene()) picked;
  std::vector<square> marked;
  std::vector<std::string> counts;
};

// Plays one whole game. The steps are only queued here and run inside playpuzzle, which is why
// they can fill a local variable by reference: input, a look at the board, the submit, then the
// marks and the result.
boardlook playinput(std::function<void()> input) {
  boardlook look;
  runsteps({input, [&] { look.picked = scene(); }, [] { pressSubmit(); },
            [&] {
              look.marked = squares();
              look.counts = shownresult();
              // The first line holds the score, which depends on the time taken; the lines after
              // it hold the counts.
              look.counts.erase(look.counts.begin());
              pressBack();
            }});
  playpuzzle();
  // The submitted game has recorded a score. Without this the next run would start with a table
  // that this one did not have.
  std::filesystem::remove("Highscores.txt");
  return look;
}

void clickall(const std::vector<std::pair<int, int>>& cells) {
  for (auto [c, r] : cells) {
    pressCell(c, r);
    // Let go on the same cell before the next press, so that each pair is a click and no drag runs
    // from one cell to the next.
    releaseAt(cellx(c), celly(r));
  }
}

TEST_F(Drags, EachDragPicksWhatItsClicksWouldPick) {
  for (const auto& d : dragcases) {
    SCOPED_TRACE(d.what);
    // Both runs begin with the same clicks, and clicks toggle. A drag over a letter picked before
    // must therefore drop it, as its click does, and leave picked letters outside the segment
    // alone.
    boardlook dragged = playinput([&] {
      clickall(d.clickedfirst);
      pressAt(d.press.x, d.press.y);
      for (point p : d.moves) dragTo(p.x, p.y);
      releaseAt(d.release.x, d.release.y);
    });
    boardlook clicked = playinput([&] {
      clickall(d.clickedfirst);
      clickall(d.clicks);
    });
    EXPECT_EQ(dragged.picked, clicked.picked);
    EXPECT_EQ(dragged.marked, clicked.marked);
    EXPECT_EQ(dragged.counts, clicked.counts);
  }
}

// A press becomes a drag only once the pointer is more than 8 units away
// from it in either direction; until then, let go anywhere, it is a click
// on the pressed letter. Units are device pixels at scale 1, and twice as
// many at scale 2, as the desktop's threshold is.
struct shakecase {
  const char* what;
  point press;
  std::vector<point> moves;
  point release;
  std::vector<std::pair<int, int>> picked;
};

// Columns change at x 60 and rows at y 200. A press at 59 moved to 61 has crossed into column 1
// but still picks column 0, while a move to 68 is 9 units and picks both. The release at 67, 198
// is 8 away in both directions and still a click, so the directions are measured separately and
// not as one distance. A release alone can also make a drag: from x 50 to 130 it covers columns 0
// to 4.
const shakecase shakecases[] = {
    {"2 across a column's edge", {59, 190}, {{61, 190}}, {61, 190}, {{0, 2}}},
    {"1 across a row's edge", {150, 199}, {{150, 200}}, {150, 200}, {{5, 2}}},
    {"a shake back and forth", {59, 190}, {{63, 194}, {55, 186}, {61, 192}}, {62, 190}, {{0, 2}}},
    {"let go without a move", {59, 190}, {}, {66, 197}, {{0, 2}}},
    {"8 is still a click", {59, 190}, {{67, 190}}, {67, 198}, {{0, 2}}},
    {"9 is a drag", {59, 190}, {{68, 190}}, {68, 190}, {{0, 2}, {1, 2}}},
    {"9 down is a drag", {150, 199}, {{150, 208}}, {150, 208}, {{5, 2}, {5, 3}}},
    {"a drag that comes back near the press stays a drag",
     {59, 190},
     {{80, 190}, {61, 190}},
     {61, 190},
     {{0, 2}, {1, 2}}},
    {"let go far off without a move is a drag",
     {50, 190},
     {},
     {130, 190},
     {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
};

TEST_F(Drags, APressIsAClickUntilThePointerIsPastTheThreshold) {
  for (double scale : {1.0, 2.0}) {
    rescale(scale);
    for (const auto& c : shakecases) {
      SCOPED_TRACE(testing::Message() << c.what << " at scale " << scale);
      std::vector<square> picked;
      runsteps({[&] {
                  pressAt(c.press.x, c.press.y);
                  for (point p : c.moves) dragTo(p.x, p.y);
                  releaseAt(c.release.x, c.release.y);
                },
                [&] {
                  picked = squares();
                  // Left without a submit, so no score is recorded and there is no file to remove
                  // between the cases.
                  pressBack();
                }});
      playpuzzle();
      std::vector<square> expected;
      // Colour 0 is that of an unmarked pick.
      for (auto [col, row] : c.picked) expected.push_back({col, row, 0});
      EXPECT_EQ(picked, expected);
    }
  }
}

TEST_F(Drags, WhileHeldTheSegmentShowsAsItWillBePicked) {
  std::vector<std::vector<square>> shown;
  auto look = [&] { shown.push_back(squares()); };
  runsteps({[] { pressCell(4, 2); },
            [&] {
              look();
              pressCell(2, 2);
              dragTo(cellx(6), celly(2));
            },
            [&] {
              look();
              dragTo(cellx(3), celly(2));
            },
            [&] {
              look();
              releaseAt(cellx(3), celly(2));
            },
            [&] {
              look();
              pressCell(2, 2);
              dragTo(cellx(4), celly(2));
            },
            [&] {
              look();
              releaseAt(cellx(4), celly(2));
            },
            [&] {
              look();
              pressBack();
            }});
  playpuzzle();
  using row = std::vector<square>;
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[0], (row{{4, 2, 0}}));
  // From 2, not picked: all of 2 to 6 show as picked, 4 with its own square.
  EXPECT_EQ(shown[1], (row{{4, 2, 0}, {2, 2, 0}, {3, 2, 0}, {5, 2, 0}, {6, 2, 0}}));
  EXPECT_EQ(shown[2], (row{{4, 2, 0}, {2, 2, 0}, {3, 2, 0}}));
  EXPECT_EQ(shown[3], (row{{4, 2, 0}, {2, 2, 0}, {3, 2, 0}}));
  // From 2, picked now: all of 2 to 4 show as dropped.
  EXPECT_EQ(shown[4], row{});
  EXPECT_EQ(shown[5], row{});
}

TEST_F(Drags, AfterTimeUpADragPicksNothingAndOneUnderWayStops) {
  double startsecond = 0;
  std::vector<square> underway, afterrelease, late;
  // The game lasts 120 seconds from its start. The drag begins at 119, and the button is let go at
  // 121, when time is up.
  runsteps(std::vector<step>{syncclock(startsecond), at(startsecond, 119), act([] {
                               pressCell(2, 2);
                               dragTo(cellx(6), celly(2));
                             }),
                             act([&] { underway = squares(); }), at(startsecond, 121),
                             act([] { releaseAt(cellx(6), celly(2)); }), act([&] {
                               afterrelease = squares();
                               pressCell(2, 5);
                               dragTo(cellx(6), celly(5));
                               releaseAt(cellx(6), celly(5));
                             }),
                             act([&] {
                               late = squares();
                               pressBack();
                             })});
  playpuzzle();
  // Columns 2 to 6, seen while the button was still held and time was left.
  EXPECT_EQ(underway.size(), 5u);
  // The press came in time, as a click would have; the rest did not.
  EXPECT_EQ(afterrelease, (std::vector<square>{{2, 2, 0}}));
  // The second drag, along row 5, was made wholly after the end and must add no square, not even
  // for its press.
  EXPECT_EQ(late, afterrelease);
}

// Escape, or the desktop taking the press back (a touch it cancelled),
// drops a drag under way: the board is as before its press, and the rest
// of the drag does nothing.
TEST_F(Drags, EscapeOrACancelledPressDropsADragUnderWay) {
  struct dropcase {
    const char* what;
    std::vector<std::pair<int, int>> clickedfirst;
    void (*drop)();
  } cases[] = {
      {"Escape, from a letter not picked", {{4, 2}}, [] { push(kescape); }},
      {"Escape, from a picked letter", {{2, 2}, {4, 2}}, [] { push(kescape); }},
      {"a cancel, from a letter not picked", {{4, 2}}, canvas::testing::cancelPress},
      {"a cancel, from a picked letter", {{2, 2}, {4, 2}}, canvas::testing::cancelPress},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<square> before, after;
    runsteps({[&] { clickall(c.clickedfirst); },
              [&] {
                before = squares();
                pressCell(2, 2);
                dragTo(cellx(6), celly(2));
              },
              [&] {
                c.drop();
                dragTo(cellx(8), celly(2));
                releaseAt(cellx(8), celly(2));
              },
              [&] {
                after = squares();
                pressBack();
              }});
    playpuzzle();
    EXPECT_EQ(after.size(), before.size());
    for (const square& s : before) EXPECT_NE(std::find(after.begin(), after.end(), s), after.end());
  }
}

TEST(DragPath, ThePointerPathDecidesTheEndAndTheFirstLineStays) {
  const cell anchor{2, 2};
  const spot press{90, 190};  // its centre
  const dragreach fresh{anchor};
  const dragreach downcolumn{{2, 5}, {0, 1}};
  struct pathcase {
    const char* what;
    spot press;
    dragreach from;
    spot a, b;
    dragreach expected;
  } cases[] = {
      {"along the row", press, fresh, press, {170, 190}, {{6, 2}, {1, 0}}},
      {"on to a diagonal", press, fresh, press, {130, 230}, {{4, 4}, {1, 1}}},
      {"a diagonal through the corners of a row's cells",
       press,
       fresh,
       press,
       {150, 130},
       {{4, 0}, {1, -1}}},
      {"a row begun off its cell's middle, drifting down",
       {99, 190},
       fresh,
       {99, 190},
       {150, 199},
       {{5, 2}, {1, 0}}},
      {"through cells on no line",
       press,
       {{5, 2}, {1, 0}},
       {170, 230},
       {190, 230},
       {{5, 2}, {1, 0}}},
      {"out of the grid", press, fresh, press, {30, 190}, {{0, 2}, {-1, 0}}},
      {"staying on the anchor", press, fresh, press, {95, 185}, fresh},
      {"a column slid across a diagonal stays the column",
       press,
       downcolumn,
       {90, 250},
       {190, 250},
       downcolumn},
      {"a column slid across a row stays the column",
       press,
       downcolumn,
       {90, 190},
       {190, 190},
       {{2, 2}, {0, 1}}},
      {"back past the first letter along its line",
       press,
       downcolumn,
       {90, 250},
       {90, 170},
       {{2, 1}, {0, 1}}},
      // The way is the row or column within 22.5 degrees of it, tan 0.4142,
      // else a diagonal: judged as the pointer enters the next letter, 17
      // along and 7 across (0.412) or 12 along and 5 across (0.417).
      {"a row entered 7 down in 17", {83, 192}, fresh, {83, 192}, {100, 199}, {{3, 2}, {1, 0}}},
      {"a diagonal entered 5 down in 12",
       {88, 195},
       fresh,
       {88, 195},
       {100, 200},
       {{3, 3}, {1, 1}}},
      {"a column entered 7 across in 17", {92, 183}, fresh, {92, 183}, {99, 200}, {{2, 3}, {0, 1}}},
      {"a diagonal entered 5 across in 12",
       {95, 188},
       fresh,
       {95, 188},
       {100, 200},
       {{3, 3}, {1, 1}}},
      // The path's points are the nearest pixels: entering the next letter
      // it stood at y 179.55, which is 180, on the row.
      {"a row left just before the end", {80, 185}, fresh, {80, 185}, {102, 179}, {{3, 2}, {1, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dragreach got = followpointer(anchor, c.press, c.from, c.a, c.b);
    EXPECT_EQ(got.end, c.expected.end);
    EXPECT_EQ(got.step, c.expected.step);
  }
}

}  // namespace
