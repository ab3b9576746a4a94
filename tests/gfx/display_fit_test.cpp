#include "gfx/display_fit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using canvas::detail::fitWindow;
using canvas::detail::WindowFit;

struct Case {
  int usableWidth, usableHeight;
  double desktopScale;
  double scale;
  int width, height, minWidth, minHeight;
};

TEST(DisplayFit, OpensAtTheDesktopsScaleWhereItFitsAndElseAtTheLargestThatDoes) {
  const Case cases[] = {
      {2400, 1800, 1, 1, 500, 600, 250, 300},
      {2400, 1800, 2, 2, 1000, 1200, 250, 300},
      {1920, 1080, 1.25, 1.25, 625, 750, 250, 300},
      {3840, 2160, 3, 3, 1500, 1800, 250, 300},
      // Too small for the desktop's scale: the largest quarter step that
      // fits (984 of 1080 rows are free under a frame at scale 2: 1.64).
      {1366, 768, 1.5, 1, 500, 600, 250, 300},
      {1920, 1080, 2, 1.5, 750, 900, 250, 300},
      {1280, 1024, 2, 1.5, 750, 900, 250, 300},
      {3840, 2160, 4, 3.25, 1625, 1950, 250, 300},
      // Not even scale 1 fits: the largest fractional one, and a minimum
      // that is never above the window's own size.
      {640, 480, 1, 0.72, 360, 432, 250, 300},
      {320, 240, 1, 0.32, 160, 192, 160, 192},
      // Nothing known of the display: the desktop's scale.
      {0, 0, 1.5, 1.5, 750, 900, 250, 300},
  };
  for (const Case& c : cases) {
    WindowFit fit = fitWindow(500, 600, c.desktopScale, c.usableWidth, c.usableHeight);
    SCOPED_TRACE(testing::Message()
                 << c.usableWidth << "x" << c.usableHeight << " at " << c.desktopScale);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    EXPECT_EQ(fit.width, c.width);
    EXPECT_EQ(fit.height, c.height);
    EXPECT_EQ(fit.minWidth, c.minWidth);
    EXPECT_EQ(fit.minHeight, c.minHeight);
  }
}

TEST(DisplayFit, TheWindowAndItsFrameLieInsideTheUsableArea) {
  const double scales[] = {1, 1.25, 1.5, 2, 3};
  const int areas[][2] = {{640, 480}, {1024, 600}, {1366, 768}, {1280, 1024}, {2560, 1440}};
  for (double scale : scales) {
    for (const auto& area : areas) {
      WindowFit fit = fitWindow(500, 600, scale, area[0], area[1]);
      SCOPED_TRACE(testing::Message() << area[0] << "x" << area[1] << " at " << scale);
      // The frame's share: a 40-pixel title bar and 8-pixel borders at the
      // desktop's scale.
      double frame = std::max(1.0, scale);
      EXPECT_GE(fit.x, 0);
      EXPECT_GE(fit.y, 0);
      EXPECT_LE(fit.x + fit.width + 16 * frame, area[0]);
      EXPECT_LE(fit.y + fit.height + 48 * frame, area[1]);
      EXPECT_LE(fit.minWidth, fit.width);
      EXPECT_LE(fit.minHeight, fit.height);
    }
  }
}

}  // namespace
