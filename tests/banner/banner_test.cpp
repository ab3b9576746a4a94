// The title banner: what its animation leaves behind in the background.
#include "app/banner.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "game_state.h"
#include "headless_fixture.h"
#include "help/help.h"
#include "shades.h"

using canvas::testing::pixel;

namespace {

struct Frame {
  int color;
  double width, height;
};

// The fourteen frames that the player sees, centred at (250, 75): 175 by 30
// in blue innermost, out to 240 by 95 in yellow.
const Frame bannerframes[] = {{1, 175, 30},  {2, 180, 35},  {3, 185, 40},  {4, 190, 45},
                              {5, 195, 50},  {6, 200, 55},  {7, 205, 60},  {8, 210, 65},
                              {9, 215, 70},  {10, 220, 75}, {11, 225, 80}, {12, 230, 85},
                              {13, 235, 90}, {14, 240, 95}};

int at(double coordinate) { return static_cast<int>(std::floor(coordinate)); }

// The colour of frame's outline at the middle of each of its four edges.
std::vector<std::uint32_t> edgecolors(const Frame& f) {
  return {pixel(at(250 - f.width / 2), 75), pixel(at(250 + f.width / 2), 75),
          pixel(250, at(75 - f.height / 2)), pixel(250, at(75 + f.height / 2))};
}

// The pixels of the banner's text cell, row by row.
std::vector<std::uint32_t> textcell() {
  std::vector<std::uint32_t> cell;
  for (int y = 67; y < 83; ++y)
    for (int x = 170; x < 330; ++x) cell.push_back(pixel(x, y));
  return cell;
}

bool whitebelow(int top) {
  for (int y = top; y < 600; ++y)
    for (int x = 0; x < 500; ++x)
      if (pixel(x, y) != 0xFFFFFFu) return false;
  return true;
}

// Each frame's four edges and the text cell, in the order checked.
std::vector<std::uint32_t> bannerpixels() {
  std::vector<std::uint32_t> seen;
  for (const Frame& f : bannerframes)
    for (std::uint32_t c : edgecolors(f)) seen.push_back(c);
  for (std::uint32_t c : textcell()) seen.push_back(c);
  return seen;
}

class Banner : public HeadlessCanvas {
 protected:
  void SetUp() override {
    HeadlessCanvas::SetUp();
    resetgamestate();
  }
};

TEST_F(Banner, LeavesNoLiveShape) {
  design();
  EXPECT_TRUE(canvas::testing::liveShapes().empty());
}

TEST_F(Banner, ImprintsFourteenNestedFramesInColoursOneToFourteen) {
  design();
  for (const Frame& f : bannerframes) {
    SCOPED_TRACE(testing::Message() << "frame of colour " << f.color);
    std::uint32_t expected = shade(f.color);
    for (std::uint32_t seen : edgecolors(f)) EXPECT_EQ(seen, expected);
  }
}

TEST_F(Banner, SpaceBetweenFramesStaysWhite) {
  design();
  // Frames lie 2.5 pixels apart on each side, so the inner side of the
  // smallest one and the outer side of the largest are background.
  EXPECT_EQ(pixel(166, 75), 0xFFFFFFu);
  EXPECT_EQ(pixel(250, 64), 0xFFFFFFu);
  EXPECT_EQ(pixel(128, 75), 0xFFFFFFu);
  EXPECT_EQ(pixel(250, 125), 0xFFFFFFu);
}

// The imprinted text must look exactly like the blue welcome text itself:
// same message, place and colour.
TEST_F(Banner, ImprintsTheWelcomeTextInBlue) {
  design();
  std::vector<std::uint32_t> imprinted = textcell();

  canvas::testing::useHeadless();
  canvas::initCanvas("Letrivo", 500, 600);
  Text reference(250, 75, "Welcome to Letrivo!");
  reference.setColor(1);
  EXPECT_EQ(imprinted, textcell());
  int inked = 0;
  for (std::uint32_t c : imprinted) inked += c != 0xFFFFFFu;
  EXPECT_GT(inked, 200) << "no text was imprinted";
}

std::vector<std::uint32_t> wholewindow() {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 500; ++x) pixels.push_back(pixel(x, y));
  return pixels;
}

// The banner as the player should see it, drawn straight from its frames
// and text on a fresh canvas; catches frames a pixel off in size or place.
std::vector<std::uint32_t> referencebanner() {
  canvas::testing::useHeadless();
  canvas::initCanvas("Letrivo", 500, 600);
  for (const Frame& f : bannerframes) {
    Rectangle frame(250, 75, f.width, f.height);
    frame.setColor(f.color);
    frame.imprint();
  }
  Text welcome(250, 75, "Welcome to Letrivo!");
  welcome.setColor(1);
  welcome.imprint();
  return wholewindow();
}

TEST_F(Banner, LooksLikeItsFramesAndTextDrawnDirectly) {
  design();
  std::vector<std::uint32_t> played = wholewindow();
  EXPECT_TRUE(played == referencebanner());
}

TEST_F(Banner, WheelsAndSpokesLeaveNoTrace) {
  design();
  EXPECT_TRUE(whitebelow(125));
}

std::vector<canvas::testing::ShapeInfo> visiblewheels() {
  std::vector<canvas::testing::ShapeInfo> wheels;
  for (const auto& s : canvas::testing::visibleShapes())
    if (s.kind == "circle" || s.kind == "line") wheels.push_back(s);
  return wheels;
}

// Follows the wheels frame by frame: they roll together while growing and
// turning, then flash four times and are gone.
TEST_F(Banner, WheelsMeetAtTheCentreThenBlinkFourTimes) {
  std::vector<canvas::testing::ShapeInfo> grown;  // the wheels before their first flash
  std::size_t shownbefore = 0;
  int disappearances = 0;
  canvas::testing::onFrame([&] {
    auto wheels = visiblewheels();
    if (shownbefore > 0 && wheels.empty()) ++disappearances;
    if (disappearances == 0 && wheels.size() == 4) grown = wheels;
    shownbefore = wheels.size();
  });
  design();
  canvas::testing::onFrame({});

  EXPECT_EQ(disappearances, 4);
  ASSERT_EQ(grown.size(), 4u);
  const double diameter = 20 * std::pow(1.1, 14);  // radius 10 grown by 1.1 fourteen times
  const struct {
    const char* kind;
    double angle;
  } expected[] = {{"circle", 0}, {"circle", 0}, {"line", 12.565}, {"line", -12.565}};
  for (std::size_t i = 0; i < grown.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "wheel shape " << i);
    EXPECT_EQ(grown[i].kind, expected[i].kind);
    EXPECT_NEAR(grown[i].x, 250, 1e-6);
    EXPECT_NEAR(grown[i].y, 175, 1e-6);
    EXPECT_NEAR(grown[i].angle, expected[i].angle, 1e-6);
    EXPECT_EQ(grown[i].color, 1);
  }
  EXPECT_NEAR(grown[0].width, diameter, 1e-6);
  EXPECT_NEAR(grown[1].width, diameter, 1e-6);
}

TEST_F(Banner, StaysVisibleBehindALaterScreen) {
  design();
  std::vector<std::uint32_t> banner = bannerpixels();
  std::vector<std::uint32_t> behindhelp;
  canvas::testing::onIdle([&] {
    if (!behindhelp.empty()) return;
    ASSERT_TRUE(isShown("Description of levels:"));
    behindhelp = bannerpixels();
    canvas::testing::pressAt(250, 550);
  });
  showrules();
  EXPECT_EQ(behindhelp, banner);
  EXPECT_EQ(bannerpixels(), banner);
}

}  // namespace
