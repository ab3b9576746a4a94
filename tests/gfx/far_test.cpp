// A shape may be moved anywhere a double reaches: its box saturates rather
// than overflowing, and it comes back whole.
#include <cstdint>
#include <utility>
#include <vector>

#include "headless_fixture.h"

using canvas::testing::pixel;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

class FarShapes : public HeadlessCanvas {};

// Every kind of shape, moved past the end of the int range and back (by
// distances that a double holds exactly, so that it comes back home).
TEST_F(FarShapes, AShapeMovedFarAwayLeavesThePictureAndComesBack) {
  std::vector<std::uint32_t> home;
  auto picture = [] {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 500; ++x) all.push_back(pixel(x, y));
    return all;
  };
  Rectangle r(100, 100, 40, 20);
  Circle c(300, 200, 30);
  Line l(50, 400, 450, 420);
  Text t(250, 500, "far");
  home = picture();
  for (auto [dx, dy] : {std::pair{2147483600.0, 0.0}, {0.0, -2147483600.0}, {1e15, 1e15}}) {
    SCOPED_TRACE(testing::Message() << "moved by " << dx << ", " << dy);
    canvas::beginFrame();
    r.move(dx, dy), c.move(dx, dy), l.move(dx, dy), t.move(dx, dy);
    canvas::endFrame();
    EXPECT_EQ(picture(), std::vector<std::uint32_t>(500 * 600, kWhite));
    canvas::beginFrame();
    r.move(-dx, -dy), c.move(-dx, -dy), l.move(-dx, -dy), t.move(-dx, -dy);
    canvas::endFrame();
    EXPECT_EQ(picture(), home);
  }
}

}  // namespace
