// How shapes land in pixels: placement, outlines, transforms, imprints, stacking.
#include <unistd.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "shades.h"

using canvas::testing::pixel;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

class Drawing : public HeadlessCanvas {};

TEST_F(Drawing, TextIsCentredOnAWhiteCellSixteenPixelsHigh) {
  Line under(0, 300, 499, 300);  // a black line that the cell must cover
  Text t(250, 300, "Hello");
  auto info = canvas::testing::visibleTexts().back();
  ASSERT_GT(info.width, 20);
  EXPECT_EQ(info.height, 16);
  int left = static_cast<int>(std::lround(250 - info.width / 2));
  // The cell hides the line from its left edge to its right edge, rows 292..307.
  EXPECT_EQ(pixel(left - 1, 300), 0x000000u);
  EXPECT_NE(pixel(left + 1, 300), 0x000000u);
  EXPECT_EQ(pixel(left + static_cast<int>(info.width), 300), 0x000000u);
  bool inked = false;
  for (int y = 292; y < 308; ++y)
    for (int x = left; x < left + info.width; ++x) inked |= pixel(x, y) != kWhite;
  EXPECT_TRUE(inked);
  for (int x = left; x < left + info.width; ++x) {
    EXPECT_EQ(pixel(x, 291), kWhite);
    EXPECT_EQ(pixel(x, 308), kWhite);
  }
}

TEST_F(Drawing, NumbersShowInGeneralFormWithSixDigits) {
  struct Case {
    double number;
    const char* shown;
  } cases[] = {{120, "120"}, {-7, "-7"}, {3.14159265, "3.14159"}, {1e7, "1e+07"}, {0.5, "0.5"}};
  for (const Case& c : cases) {
    Text t(100, 100, c.number);
    EXPECT_EQ(canvas::testing::visibleTexts().back().text, c.shown);
  }
}

// A message may hold any bytes (a name from a damaged file): what is not
// UTF-8, and a zero byte, shows as U+FFFD instead of cutting the text short.
TEST_F(Drawing, TextThatIsNotUtf8IsShownWithReplacementCharacters) {
  using namespace std::string_literals;
  struct Case {
    std::string message, shown;
  } cases[] = {{"Zoë 日本", "Zoë 日本"},
               {"\xff\xfe 2", "\uFFFD\uFFFD 2"},
               {"A\0B"s, "A\uFFFDB"},
               {"Zo\xc3", "Zo\uFFFD"}};
  for (const Case& c : cases) {
    Text t(100, 100, c.message);
    EXPECT_EQ(canvas::testing::visibleTexts().back().text, c.shown);
    Text later;
    later.reset(100, 200, c.message);
    EXPECT_EQ(canvas::testing::visibleTexts().back().text, c.shown);
  }
}

TEST_F(Drawing, OutlinesAreTwoPixelsAndNeverFilled) {
  Rectangle r(100, 100, 40, 20);  // edges at x 80 and 120, y 90 and 110
  r.setColor(4);
  EXPECT_EQ(pixel(79, 100), shade(4));
  EXPECT_EQ(pixel(80, 100), shade(4));
  EXPECT_EQ(pixel(78, 100), kWhite);
  EXPECT_EQ(pixel(81, 100), kWhite);
  EXPECT_EQ(pixel(100, 100), kWhite);
  EXPECT_EQ(pixel(100, 90), shade(4));
  Circle c(300, 300, 20);
  EXPECT_EQ(pixel(300, 300), kWhite);
  EXPECT_NE(pixel(320, 300), kWhite);
}

TEST_F(Drawing, EachColourShowsItsBgiShadeAndTheFocusItsViolet) {
  std::vector<int> colors;
  for (int color = 0; color < 16; ++color) colors.push_back(color);
  colors.push_back(canvas::focusColor);
  for (int color : colors) {
    Rectangle r(100, 100, 40, 20);
    r.setColor(color);
    EXPECT_EQ(pixel(80, 100), shade(color)) << "colour " << color;
  }
}

TEST_F(Drawing, DefaultShapesHaveSizeZeroAtTheOrigin) {
  Rectangle r;
  Circle c;
  Line l;
  Text t;
  for (const auto& info : canvas::testing::liveShapes()) {
    EXPECT_EQ(info.x, 0);
    EXPECT_EQ(info.y, 0);
    EXPECT_EQ(info.width, 0);
    EXPECT_EQ(info.color, 0);
  }
  EXPECT_EQ(pixel(0, 0), kWhite);
  EXPECT_EQ(pixel(1, 1), kWhite);
}

TEST_F(Drawing, RotationIsClockwiseAboutTheCentre) {
  Line l(100, 100, 140, 100);
  l.rotate(std::numbers::pi / 4);
  // The right end swings down on screen: towards (134, 114).
  EXPECT_NE(pixel(133, 113), kWhite);
  EXPECT_EQ(pixel(133, 87), kWhite);
  EXPECT_NE(pixel(120, 100), kWhite);
}

TEST_F(Drawing, ScaleGrowsAboutTheCentre) {
  Rectangle r(100, 100, 20, 20);
  r.scale(2);
  EXPECT_NE(pixel(80, 100), kWhite);
  EXPECT_NE(pixel(120, 100), kWhite);
  EXPECT_EQ(pixel(90, 100), kWhite);
  EXPECT_EQ(canvas::testing::liveShapes().back().width, 40);
}

TEST_F(Drawing, ImprintOutlivesTheShape) {
  {
    Rectangle r(200, 200, 30, 30);
    r.setColor(2);
    r.imprint();
  }
  EXPECT_TRUE(canvas::testing::liveShapes().empty());
  EXPECT_EQ(pixel(185, 200), shade(2));
  Text over(200, 215, "cover");  // shapes draw over the imprint
  EXPECT_EQ(pixel(200, 215), kWhite);
}

TEST_F(Drawing, NewerShapesStackOnTopAndAssignmentKeepsThePlace) {
  Text older(250, 100, "OLD");
  Text newer(250, 100, "N");
  older = Text(250, 100, "WWWWWWWWWW");  // wider, yet still below "N"
  auto texts = canvas::testing::visibleTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "WWWWWWWWWW");
  EXPECT_EQ(texts[1].text, "N");
}

TEST_F(Drawing, AssignmentCopiesColourVisibilityAndPosition) {
  Text a;
  Text b(30, 40, "b");
  b.setColor(9);
  b.hide();
  a = b;
  auto a_info = canvas::testing::liveShapes().front();
  EXPECT_EQ(a_info.text, "b");
  EXPECT_EQ(a_info.x, 30);
  EXPECT_EQ(a_info.color, 9);
  EXPECT_FALSE(a_info.visible);
}

// A shape made before a screen can be brought over it, as the error stop's
// message is over the Back button of the screen it stops.
TEST_F(Drawing, ARaisedShapeIsDrawnOverTheShapesMadeAfterIt) {
  auto around = [] {
    std::vector<std::uint32_t> all;
    for (int y = 288; y < 312; ++y)
      for (int x = 100; x < 400; ++x) all.push_back(pixel(x, y));
    return all;
  };
  Text message(250, 300, "Sorry! Memory Allocation Error.");
  const auto alone = around();
  Text back(250, 300, "Back to main menu");
  ASSERT_NE(around(), alone);
  message.raise();
  EXPECT_EQ(around(), alone);
}

TEST_F(Drawing, DestroyingAShapeRemovesItsPixels) {
  {
    Rectangle r(50, 50, 10, 10);
    EXPECT_NE(pixel(45, 50), kWhite);
  }
  EXPECT_EQ(pixel(45, 50), kWhite);
}

TEST_F(Drawing, ResetMovesReplacesAndShows) {
  Text t(10, 10, "a");
  t.hide();
  t.reset(130, 450, 110);
  auto info = canvas::testing::visibleTexts().back();
  EXPECT_EQ(info.text, "110");
  EXPECT_EQ(info.x, 130);
  EXPECT_EQ(info.y, 450);
}

TEST(DrawingBeforeInit, PrintsTheMessageAndExitsWithStatusOne) {
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the message goes to standard output; let the test read it
        canvas::testing::useHeadless();
        Text t(1, 1, "x");
      },
      ::testing::ExitedWithCode(1),
      "You must first call initCanvas before using any graphics features.\n");
}

}  // namespace
