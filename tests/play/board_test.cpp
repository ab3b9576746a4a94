// The board: the word list and letters, selection squares, and the marking.
#include <algorithm>
#include <new>

#include "play/game.h"
#include "play_fixture.h"

using namespace canvas::testing;

// Lets a test make the game's checked allocations fail, as they would when
// memory runs out. Only the game's squares use the nothrow form.
static bool failnothrownew = false;

// Stands in for the library's nothrow form in the whole test program. With the flag off it
// forwards to the throwing form and turns an exception into null, since none may leave a noexcept
// function.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (failnothrownew) return nullptr;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

class Board : public PlayScreen {
 protected:
  // The base set-up comes first, then the puzzle. The tests below count on its ten word letters,
  // with (2, 2) and (3, 2) among them.
  void SetUp() override {
    PlayScreen::SetUp();
    tenletterpuzzle();
  }
};

// Compares the coordinates exactly and gives the first match, or null. The pointer leads into the
// caller's vector, so that vector must outlive it.
const ShapeInfo* textat(const std::vector<ShapeInfo>& texts, double x, double y) {
  for (const auto& t : texts) {
    if (t.x == x && t.y == y) return &t;
  }
  return nullptr;
}

TEST_F(Board, ShowsTheWordsAndTheLettersInTheirPlaces) {
  board cells;
  int before = framesShown();
  drawboard(cells);
  // One repaint for each word and one for each row of letters.
  EXPECT_EQ(framesShown() - before, 10 + 15);
  auto texts = visibleTexts();
  // Ten words and 15 x 15 letters, so any further text left in the window fails here too.
  EXPECT_EQ(texts.size(), 10u + 225u);
  for (int k = 0; k < 10; ++k) {
    const ShapeInfo* word = textat(texts, 425, 150 + 30 * k);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->text, words[k]);
  }
  for (auto [c, r] :
       std::vector<std::pair<int, int>>{{0, 0}, {14, 0}, {2, 2}, {11, 2}, {0, 14}, {14, 14}}) {
    const ShapeInfo* letter = textat(texts, cellx(c), celly(r));
    ASSERT_NE(letter, nullptr);
    // The letter tables are indexed row first, while cells.boxes is indexed column first.
    EXPECT_EQ(letter->text, std::string(1, grid[r][c]));
    EXPECT_EQ(letter->color, 0);
  }
}

struct cellpress {
  int x, y;
  int c, r;
};

// Cells are 20 units wide and high, from 40, 140 to 339, 439. The points lie on both sides of the
// edges: x 59 gives (59 - 40) / 20 = column 0, and x 60 gives column 1.
const cellpress cellpresses[] = {
    {40, 140, 0, 0}, {339, 439, 14, 14}, {59, 150, 0, 0},  {60, 150, 1, 0},  {50, 159, 0, 0},
    {50, 160, 0, 1}, {339, 140, 14, 0},  {40, 439, 0, 14}, {185, 295, 7, 7},
};

TEST_F(Board, APressSelectsTheCellUnderIt) {
  for (const auto& p : cellpresses) {
    SCOPED_TRACE(testing::Message() << "press at " << p.x << ", " << p.y);
    // A new board for each press: the single square expected below also requires that the square
    // of the pass before went with its board.
    board cells;
    togglecell(cells, p.x, p.y);
    EXPECT_EQ(squares(), (std::vector<square>{square{p.c, p.r, 0}}));
    EXPECT_NE(cells.boxes[p.c][p.r], nullptr);
  }
}

TEST_F(Board, EachPressTogglesTheCell) {
  board cells;
  // All three presses fall at different points of cell (1, 2), for example (70 - 40) / 20 = 1 and
  // (190 - 140) / 20 = 2, so the toggle must go by cell and not by exact position.
  togglecell(cells, 70, 190);
  togglecell(cells, 75, 195);
  EXPECT_TRUE(squares().empty());
  EXPECT_EQ(cells.boxes[1][2], nullptr);
  togglecell(cells, 61, 181);
  EXPECT_EQ(squares(), (std::vector<square>{square{1, 2, 0}}));
}

TEST_F(Board, AllCellsCanBeSelectedAndClearedAgain) {
  board cells;
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 15; ++c) togglecell(cells, cellx(c), celly(r));
  }
  EXPECT_EQ(squares().size(), 225u);
  clearboxes(cells);
  EXPECT_TRUE(squares().empty());
  // The slots must be null as well as the squares gone, because a slot is what tells a picked cell
  // from an unpicked one.
  for (auto& column : cells.boxes) {
    for (auto& slot : column) EXPECT_EQ(slot, nullptr);
  }
}

TEST_F(Board, MemoryRunningOutStopsTheGameWithItsCause) {
  board cells;
  // The statement runs in a child process, so the flag set there does not reach the other tests
  // and needs no reset. The last argument is matched against what the child writes to stderr.
  EXPECT_EXIT(
      {
        failnothrownew = true;
        togglecell(cells, 100, 200);
      },
      testing::ExitedWithCode(1), "square");
}

struct marking {
  const char* what;
  std::vector<std::pair<int, int>> picked;
  // A correct cell gives 10 points, a wrong one takes 3 and a missed letter takes 2. One right,
  // one wrong and nine missed make 10 - 3 - 18 = -11.
  int correct, wrong, unattempted, points;
};

TEST_F(Board, MarkingCountsAndColoursEveryCell) {
  const marking markings[] = {
      {"nothing picked", {}, 0, 0, 10, -20},
      {"a wrong and a right pick", {{0, 0}, {2, 2}}, 1, 1, 9, 10 - 3 - 18},
      {"the word exactly", wordcells(), 10, 0, 0, 100},
  };
  for (const auto& m : markings) {
    SCOPED_TRACE(m.what);
    board cells;
    for (auto [c, r] : m.picked) togglecell(cells, cellx(c), celly(r));
    tally score;
    markboard(cells, score);
    EXPECT_EQ(score.correct, m.correct);
    EXPECT_EQ(score.wrong, m.wrong);
    EXPECT_EQ(score.unattempted, m.unattempted);
    EXPECT_EQ(score.points, m.points);
    for (auto s : squares()) {
      bool word = gridsolution[s.r][s.c] != '#';
      bool pickedcell =
          std::find(m.picked.begin(), m.picked.end(), std::pair{s.c, s.r}) != m.picked.end();
      // Colour 10 marks a right pick and 12 a wrong one. A missed letter gets a square of its own
      // in colour 0, the same colour a pick has before the marking.
      int colour = !pickedcell ? 0 : word ? 10 : 12;
      EXPECT_EQ(s.color, colour) << "cell " << s.c << ", " << s.r;
      EXPECT_TRUE(word || pickedcell) << "cell " << s.c << ", " << s.r;
    }
    EXPECT_EQ(squares().size(), static_cast<std::size_t>(m.correct + m.wrong + m.unattempted));
  }
}

TEST_F(Board, AFullBoardIsMarkedCellByCellRowByRow) {
  board cells;
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 15; ++c) togglecell(cells, cellx(c), celly(r));
  }
  std::vector<std::pair<int, int>> recoloured;  // the cell that changed at each shown frame
  std::vector<square> last = squares();
  // Compares squares by index with the frame before. This works because every cell is already
  // picked, so the marking only recolours and the list keeps its 225 entries.
  onFrame([&] {
    std::vector<square> now = squares();
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i].color != last[i].color) recoloured.emplace_back(now[i].c, now[i].r);
    }
    last = now;
  });
  int frames = framesShown();
  tally score;
  markboard(cells, score);
  // The hook refers to local variables, so it is taken off before they go out of scope.
  onFrame({});
  EXPECT_EQ(framesShown() - frames, 225);
  ASSERT_EQ(recoloured.size(), 225u);
  // Entry 16, for example, must be column 16 % 15 = 1 in row 16 / 15 = 1.
  for (int i = 0; i < 225; ++i) EXPECT_EQ(recoloured[i], std::pair(i % 15, i / 15));
  EXPECT_EQ(score.correct, 10);
  EXPECT_EQ(score.wrong, 215);
  EXPECT_EQ(score.points, 100 - 3 * 215);
}

TEST_F(Board, ADeselectedCellCountsAsNotPicked) {
  board cells;
  togglecell(cells, cellx(3), celly(2));
  togglecell(cells, cellx(3), celly(2));
  tally score;
  markboard(cells, score);
  EXPECT_EQ(score.correct, 0);
  EXPECT_EQ(score.unattempted, 10);
  // The dropped cell is a word letter, so it is one of the ten missed letters that the marking
  // draws.
  EXPECT_EQ(squares().size(), 10u);
}

}  // namespace
