// When the kit shows a new picture: once per change that alters pixels,
// once per frame, never for a change that alters nothing.
#include <functional>
#include <memory>
#include <vector>

#include "headless_fixture.h"
#include "shades.h"

using canvas::testing::framesShown;

namespace {

class Repaint : public HeadlessCanvas {};

TEST_F(Repaint, EachVisibleChangeShowsOneFrame) {
  // The count is taken before the constructor, so drawing the new rectangle is the first of the
  // three frames, with the recolouring and the move after it.
  int before = framesShown();
  Rectangle r(100, 100, 20, 20);
  r.setColor(3);
  r.move(5, 0);
  EXPECT_EQ(framesShown(), before + 3);
}

TEST_F(Repaint, ChangesThatAlterNothingShowNoFrame) {
  Rectangle r(100, 100, 20, 20);
  Text hidden(300, 300, "hidden");
  hidden.hide();
  // Taken after the text is drawn and hidden, since both of those may show frames of their own.
  int before = framesShown();
  // The virtual clock is compared as well, so a change that alters nothing must also cost the game
  // no time.
  double clock = canvas::testing::elapsed();
  r.show();            // already visible
  r.setColor(0);       // already black
  hidden.setColor(4);  // not visible
  hidden.move(3, 3);
  EXPECT_EQ(framesShown(), before);
  EXPECT_EQ(canvas::testing::elapsed(), clock);
}

TEST_F(Repaint, AFrameShowsItsChangesTogetherOnce) {
  int before = framesShown();
  canvas::beginFrame();
  Rectangle a(100, 100, 20, 20);
  Rectangle b(300, 400, 20, 20);
  a.setColor(4);
  EXPECT_EQ(framesShown(), before);
  // A rectangle is placed by its centre, so the left edge of a is at x = 100 - 20 / 2 = 90.
  EXPECT_EQ(canvas::testing::pixel(90, 100), 0xFFFFFFu);  // nothing shown yet
  canvas::endFrame();
  EXPECT_EQ(framesShown(), before + 1);
  EXPECT_EQ(canvas::testing::pixel(90, 100), shade(4));
}

TEST_F(Repaint, NestedFramesShowAtTheOutermostEnd) {
  int before = framesShown();
  canvas::beginFrame();
  canvas::beginFrame();
  Rectangle a(100, 100, 20, 20);
  // Closes the inner level only; the outer frame still holds the drawing back.
  canvas::endFrame();
  EXPECT_EQ(framesShown(), before);
  canvas::endFrame();
  EXPECT_EQ(framesShown(), before + 1);
}

TEST_F(Repaint, ChangesWithoutRepaintWaitForTheNextRepaint) {
  Rectangle a(100, 100, 20, 20);
  int before = framesShown();
  // The false argument holds the repaint back, so both changes to a stay pending until the
  // constructor of b repaints, and one frame carries all three.
  a.setColor(4, false);
  a.move(50, 0, false);
  EXPECT_EQ(framesShown(), before);
  Rectangle b(400, 400, 10, 10);
  EXPECT_EQ(framesShown(), before + 1);
  // The left edge after the move: 100 + 50 - 10 = 140.
  EXPECT_EQ(canvas::testing::pixel(140, 100), shade(4));
}

TEST_F(Repaint, AWholeWindowRepaintThenSmallOnesKeepEveryPixel) {
  Rectangle a(100, 100, 20, 20);
  Rectangle b(300, 300, 20, 20);
  // Left pending so that the whole-window repaint has to pick it up, before b makes repaints of
  // its own.
  a.setColor(4, false);
  canvas::testing::repaintAll();
  b.move(20, 0);
  b.setColor(2);
  EXPECT_EQ(canvas::testing::pixel(90, 100), shade(4));
  EXPECT_EQ(canvas::testing::pixel(310, 300), shade(2));
  // Where the left edge of b stood before it moved from 290 to 310; the old outline must be
  // erased.
  EXPECT_EQ(canvas::testing::pixel(290, 300), 0xFFFFFFu);
  // Drawing everything afresh must agree with what the smaller repaints left behind.
  canvas::testing::repaintAll();
  EXPECT_EQ(canvas::testing::pixel(90, 100), shade(4));
  EXPECT_EQ(canvas::testing::pixel(310, 300), shade(2));
}

}  // namespace

namespace {

class Removal : public HeadlessCanvas {};

// A screen of a full board's size, drawn in one frame.
std::vector<std::unique_ptr<Sprite>> fullboard() {
  // The caller must keep this vector: destroying a shape takes it off the canvas.
  std::vector<std::unique_ptr<Sprite>> shapes;
  canvas::beginFrame();
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 15; ++c) {
      shapes.push_back(std::make_unique<Text>(50 + 20 * c, 150 + 20 * r, "W"));
      shapes.push_back(std::make_unique<Rectangle>(50 + 20 * c, 150 + 20 * r, 19, 19));
    }
  }
  canvas::endFrame();
  return shapes;
}

// The upper bounds are exclusive, so 0, 0, 500, 600 covers the whole window.
bool blank(int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (canvas::testing::pixel(x, y) != 0xFFFFFFu) return false;
  return true;
}

TEST_F(Removal, ATeardownOfAFullBoardLeavesInOneFrame) {
  auto shapes = fullboard();
  int before = framesShown();
  shapes.clear();
  // Destroying shapes only marks the picture as out of date; the poll below shows all 450 removals
  // at once.
  EXPECT_EQ(framesShown(), before);
  XEvent e;
  canvas::checkEvent(e);
  EXPECT_EQ(framesShown(), before + 1);
  EXPECT_TRUE(blank(0, 0, 500, 600));
  EXPECT_EQ(framesShown(), before + 1);
}

// Whatever the game calls next shows the removal before anything else.
TEST_F(Removal, TheNextPollWaitOrRepaintShowsIt) {
  const struct {
    const char* what;
    std::function<void()> next;
    int frames;
  } nextcalls[] = {
      {"a poll",
       [] {
         XEvent e;
         canvas::checkEvent(e);
       },
       1},
      {"a wait", [] { canvas::wait(0.1); }, 1},
      {"a screen ready", [] { canvas::screenReady(); }, 1},
      {"a new shape, in the same frame", [] { Rectangle other(300, 300, 10, 10); }, 1},
  };
  for (const auto& call : nextcalls) {
    SCOPED_TRACE(call.what);
    auto square = std::make_unique<Rectangle>(100, 100, 20, 20);
    square.reset();
    // Counted after the removal, so a destructor that showed its own frame would leave the call
    // one short.
    int before = framesShown();
    call.next();
    EXPECT_EQ(framesShown(), before + call.frames);
    // The box spans the old outline, edges 90 to 110 with a margin, and stays clear of the new
    // shape around 300, 300.
    EXPECT_TRUE(blank(85, 85, 115, 115));
  }
}

TEST_F(Removal, InsideAFrameItWaitsForTheEnd) {
  auto square = std::make_unique<Rectangle>(100, 100, 20, 20);
  int before = framesShown();
  canvas::beginFrame();
  square.reset();
  // Outside a frame this wait would show the removal; here the old black edge must survive it.
  canvas::wait(0.1);
  EXPECT_EQ(canvas::testing::pixel(90, 100), 0u);
  canvas::endFrame();
  EXPECT_EQ(framesShown(), before + 1);
  EXPECT_TRUE(blank(85, 85, 115, 115));
}

}  // namespace
