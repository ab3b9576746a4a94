// Outlines at fractional scales: the stroke is a whole number of device
// pixels and its edges lie on pixel borders, so it is solid, not half-tones.
#include <cmath>
#include <ostream>
#include <vector>

#include "headless_fixture.h"
#include "param_names.h"
#include "shades.h"

using canvas::testing::pixel;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

struct Crossing {
  int solid = 0;    // pixels in the outline's own colour
  int blended = 0;  // pixels neither white nor that colour
  int runs = 0;     // separate stretches of solid pixels
};

// Walks one row (or column) of the picture and counts what it crosses.
Crossing cross(bool row, int at, std::uint32_t color) {
  Crossing seen;
  int length = row ? canvas::testing::pictureWidth() : canvas::testing::pictureHeight();
  bool inside = false;
  for (int i = 0; i < length; ++i) {
    std::uint32_t p = row ? pixel(i, at) : pixel(at, i);
    bool solid = p == color;
    seen.solid += solid;
    seen.blended += p != color && p != kWhite;
    if (solid && !inside) ++seen.runs;
    inside = solid;
  }
  return seen;
}

struct FractionalScale {
  double scale;
  int strokePixels;  // of a 2-unit outline
};

void PrintTo(const FractionalScale& s, std::ostream* out) { *out << "scale " << s.scale; }

class CrispOutlines : public ::testing::TestWithParam<FractionalScale> {
 protected:
  void SetUp() override {
    canvas::testing::useHeadless(GetParam().scale);
    canvas::initCanvas("Letrivo", 500, 600);
  }
  int device(double units) const { return static_cast<int>(std::floor(units * GetParam().scale)); }
};

// A button's box, and boxes at places and of sizes that fall between pixels.
TEST_P(CrispOutlines, RectangleEdgesAreSolidPixels) {
  struct Box {
    double cx, cy, w, h;
  };
  for (Box b :
       {Box{250, 250, 200, 50}, Box{150.5, 120.25, 19, 19}, Box{333.3, 444.4, 77.7, 33.3}}) {
    SCOPED_TRACE(testing::Message() << "box at " << b.cx << ", " << b.cy);
    Rectangle r(b.cx, b.cy, b.w, b.h);
    r.setColor(4);
    Crossing across = cross(true, device(b.cy), shade(4));
    Crossing down = cross(false, device(b.cx), shade(4));
    for (const Crossing& c : {across, down}) {
      EXPECT_EQ(c.blended, 0);
      EXPECT_EQ(c.runs, 2);
      EXPECT_EQ(c.solid, 2 * GetParam().strokePixels);
    }
  }
}

TEST_P(CrispOutlines, LevelAndUprightLinesAreSolidPixels) {
  Line level(50, 300.3, 450, 300.3);
  Line upright(200.7, 100, 200.7, 500);
  level.setColor(2);
  upright.setColor(2);
  for (Crossing c : {cross(false, device(100), shade(2)), cross(true, device(400), shade(2))}) {
    EXPECT_EQ(c.blended, 0);
    EXPECT_EQ(c.runs, 1);
    EXPECT_EQ(c.solid, GetParam().strokePixels);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, CrispOutlines,
                         ::testing::Values(FractionalScale{1.5, 3}, FractionalScale{1.675, 3},
                                           FractionalScale{1.25, 3}, FractionalScale{0.855, 2},
                                           FractionalScale{0.5, 1}),
                         [](const auto& param) { return "scale" + nameOf(param.param.scale); });

}  // namespace
