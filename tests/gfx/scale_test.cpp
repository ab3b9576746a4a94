// The picture at a device scale: the 1x geometry at the scale's resolution,
// drawn there rather than enlarged, and the placement of the picture in a
// window of any size.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gfx/placement.h"
#include "headless_fixture.h"
#include "shades.h"

using canvas::testing::pixel;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

class AtScaleTwo : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas::testing::useHeadless(2);
    canvas::initCanvas("Letrivo", 500, 600);
  }
};

// The device pixels that differ from white, as a box.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  double centreX() const { return (left + right) / 2.0; }
  double centreY() const { return (top + bottom) / 2.0; }
};

Ink inkWithin(int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (pixel(x, y) == kWhite) continue;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

TEST_F(AtScaleTwo, ThePictureHasTwiceThePixelsEachWay) {
  EXPECT_EQ(canvas::testing::windowWidth(), 500);
  EXPECT_EQ(canvas::testing::windowHeight(), 600);
  EXPECT_EQ(canvas::testing::pictureWidth(), 1000);
  EXPECT_EQ(canvas::testing::pictureHeight(), 1200);
}

TEST_F(AtScaleTwo, OutlinesAreFourPixelsWideOnDoubledEdges) {
  Rectangle r(100, 100, 40, 20);  // edges at x 80 and 120, y 90 and 110
  r.setColor(4);
  for (int x : {158, 159, 160, 161, 238, 239, 240, 241}) EXPECT_EQ(pixel(x, 200), shade(4)) << x;
  for (int x : {157, 162, 200, 237, 242}) EXPECT_EQ(pixel(x, 200), kWhite) << x;
  for (int y : {178, 181, 218, 221}) EXPECT_EQ(pixel(200, y), shade(4)) << y;
  for (int y : {177, 182, 217, 222}) EXPECT_EQ(pixel(200, y), kWhite) << y;
}

Ink inkOfText(double scale) {
  canvas::testing::useHeadless(scale);
  canvas::initCanvas("Letrivo", 500, 600);
  Text t(250, 300, "Hello");
  return inkWithin(0, 0, canvas::testing::pictureWidth(), canvas::testing::pictureHeight());
}

TEST(TextAtScaleTwo, StandsAtTheDoubledCentreWithDoubledExtent) {
  Ink one = inkOfText(1);
  Ink two = inkOfText(2);
  EXPECT_NEAR(two.centreX(), 2 * one.centreX(), 2);
  EXPECT_NEAR(two.centreY(), 2 * one.centreY(), 2);
  EXPECT_NEAR(two.right - two.left, 2 * (one.right - one.left), 4);
  EXPECT_NEAR(two.bottom - two.top, 2 * (one.bottom - one.top), 4);
}

// An enlarged 1x picture is made of 2 by 2 blocks of one colour; glyphs
// laid out at twice the size are not.
TEST_F(AtScaleTwo, TextIsLaidOutAtTheDeviceResolutionNotEnlarged) {
  Text t(250, 300, "Hello");
  Ink ink = inkWithin(0, 0, 1000, 1200);
  int inked = 0, mixed = 0;
  for (int y = ink.top & ~1; y <= ink.bottom; y += 2) {
    for (int x = ink.left & ~1; x <= ink.right; x += 2) {
      std::uint32_t a = pixel(x, y);
      bool uniform = pixel(x + 1, y) == a && pixel(x, y + 1) == a && pixel(x + 1, y + 1) == a;
      if (uniform && a == kWhite) continue;
      ++inked;
      mixed += !uniform;
    }
  }
  ASSERT_GT(inked, 50);
  EXPECT_GT(mixed, inked / 3);
}

TEST_F(AtScaleTwo, ATextCellIsThirtyTwoPixelsHighAndCoversWhatLiesBelow) {
  Line under(0, 300, 499, 300);
  Text t(250, 300, "Hello");
  auto info = canvas::testing::visibleTexts().back();
  EXPECT_EQ(info.height, 16);  // in window units
  int left = static_cast<int>(std::lround(500 - info.width));
  EXPECT_EQ(pixel(left - 2, 600), 0x000000u);  // the line beside the cell
  EXPECT_EQ(pixel(left + 1, 584), kWhite);     // the cell's top row
  EXPECT_EQ(pixel(left + 1, 600), kWhite);     // the line hidden by the cell
  EXPECT_EQ(pixel(left + 1, 583), kWhite);
  EXPECT_EQ(pixel(left - 2, 583), kWhite);  // above the line
}

// Drawing at a scale and drawing at another then rescaling, up or down,
// once or back and forth (so that the memory a scale left is used again),
// give the same picture, so nothing is enlarged, the imprinted background
// included.
TEST(Rescale, DrawsEverythingAgainAsIfDrawnAtTheNewScale) {
  auto scene = [] {
    for (int i = 1; i <= 3; ++i) {
      Rectangle frame(250, 75, 170 + 5 * i, 25 + 5 * i);
      frame.setColor(i);
      frame.imprint();
    }
    Circle spot(60, 40, 12);  // an imprint that is not axis-aligned
    spot.setColor(4);
    spot.imprint();
    Text banner(250, 75, "Welcome to Letrivo!");
    banner.setColor(1);
    banner.imprint();
    Line low(100, 560, 400, 590);  // an imprint far below the others
    low.imprint();
  };
  // The banner's rows and the lowest imprint's, and the wheel's.
  auto picture = [] {
    std::vector<std::uint32_t> pixels;
    int wide = canvas::testing::pictureWidth();
    double scale = wide / 500.0;
    for (int y = 0; y < 600 * scale; y += y < 220 * scale || y >= 550 * scale ? 1 : 7)
      for (int x = 0; x < wide; ++x) pixels.push_back(pixel(x, y));
    return pixels;
  };
  struct Case {
    double first;
    std::vector<double> then;
  } cases[] = {
      {1, {2}}, {2, {1}}, {3, {2}}, {1, {3, 1, 3}}, {2, {1.5, 2}}, {3, {2.5}}, {1, {2, 1, 2}},
  };
  for (const Case& c : cases) {
    double last = c.then.back();
    std::vector<std::uint32_t> drawnThere;
    {
      canvas::testing::useHeadless(last);
      canvas::initCanvas("Letrivo", 500, 600);
      scene();
      Circle wheel(250, 175, 38);
      drawnThere = picture();
    }
    canvas::testing::useHeadless(c.first);
    canvas::initCanvas("Letrivo", 500, 600);
    scene();
    Circle wheel(250, 175, 38);
    for (double scale : c.then) canvas::testing::rescale(scale);
    ASSERT_EQ(canvas::testing::pictureWidth(), 500 * last);
    EXPECT_TRUE(picture() == drawnThere)
        << "from " << c.first << " to " << last << " in " << c.then.size() << " changes";
  }
}

TEST(Placement, FitsThePictureAtTheLargestScaleCentredInAnyWindow) {
  using canvas::detail::fitPicture;
  using canvas::detail::Placement;
  struct Case {
    int width, height;
    Placement expected;
  } cases[] = {
      {500, 600, {1, 0, 0, 500, 600}},
      {1000, 1200, {2, 0, 0, 1000, 1200}},
      {900, 600, {1, 200, 0, 500, 600}},     // wide: margins left and right
      {1000, 1300, {2, 0, 50, 1000, 1200}},  // tall: margins above and below
      {750, 900, {1.5, 0, 0, 750, 900}},
      {1004, 1205, {2, 2, 2, 1000, 1200}},  // a window manager's odd pixels keep 2
  };
  for (const Case& c : cases) {
    Placement at = fitPicture(c.width, c.height, 500, 600);
    EXPECT_EQ(at, c.expected) << c.width << "x" << c.height << " gave scale " << at.scale << " at "
                              << at.x << "," << at.y;
  }
}

TEST(Placement, PressesMapBackToWindowUnitsAndTheMarginFallsOutside) {
  using canvas::detail::toUnits;
  auto wide = canvas::detail::fitPicture(900, 600, 500, 600);
  auto doubled = canvas::detail::fitPicture(1000, 1200, 500, 600);
  struct Case {
    canvas::detail::Placement at;
    double x, y;
    int unitX, unitY;
  } cases[] = {
      {doubled, 500, 700, 250, 350}, {doubled, 1, 1, 0, 0},     {doubled, 999, 1199, 499, 599},
      {wide, 450, 350, 250, 350},    {wide, 199, 350, -1, 350}, {wide, 700, 350, 500, 350},
  };
  for (const Case& c : cases) {
    auto p = toUnits(c.at, c.x, c.y);
    EXPECT_EQ(p.x, c.unitX) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.unitY) << c.x << "," << c.y;
  }
}

}  // namespace
