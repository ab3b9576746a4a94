/*
 * Checks a button through both the canvas's shape list and single pixels: its layout when built,
 * its look after hiding and showing, and its removal on destruction.
 */
#include "widgets/button.h"

#include "headless_fixture.h"

using namespace canvas::testing;

namespace {

class ButtonTest : public HeadlessCanvas {};

TEST_F(ButtonTest, BoxAndLabelAreCentredWithTheLabelOnTop) {
  Button b(250, 250, "Start Game");
  auto shapes = visibleShapes();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].kind, "rectangle");
  EXPECT_EQ(shapes[0].width, 200);
  EXPECT_EQ(shapes[0].height, 50);
  EXPECT_EQ(shapes[1].text, "Start Game");
  EXPECT_EQ(shapes[1].x, 250);
  // The outline runs along x 150..350, y 225..275.
  EXPECT_EQ(pixel(150, 240), 0x000000u);
  // The far edges are probed one pixel inside the bounds: 250 + 200 / 2 = 350 gives 349, and 275
  // gives 274.
  EXPECT_EQ(pixel(349, 240), 0x000000u);
  EXPECT_EQ(pixel(200, 225), 0x000000u);
  EXPECT_EQ(pixel(200, 274), 0x000000u);
  EXPECT_EQ(pixel(152, 240), 0xFFFFFFu);
}

TEST_F(ButtonTest, HideThenShowRestoresTheSameLook) {
  Button b(425, 460, 120, 40, "Submit Solution");
  auto before = visibleShapes();
  b.hide();
  EXPECT_TRUE(visibleShapes().empty());
  // The box's left edge, 425 - 120 / 2 = 365, must be white again.
  EXPECT_EQ(pixel(365, 460), 0xFFFFFFu);
  b.show();
  auto after = visibleShapes();
  // Stops here on a mismatch, so the loop never indexes past before.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].kind, before[i].kind);
    EXPECT_EQ(after[i].x, before[i].x);
    EXPECT_EQ(after[i].width, before[i].width);
  }
}

TEST_F(ButtonTest, LeavingTheScopeRemovesTheButton) {
  { Button b(250, 300, "Medium"); }
  EXPECT_TRUE(liveShapes().empty());
  EXPECT_EQ(pixel(150, 300), 0xFFFFFFu);
}

}  // namespace
