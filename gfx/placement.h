// Where the picture stands in a window of any size: at the largest scale
// that fits, its shape kept, centred, with white margins around it.
#pragma once

namespace canvas::detail {

struct Placement {
  double scale = 1;  // device pixels per window unit
  int x = 0, y = 0;  // the picture's top left in the window's pixels
  int width = 0, height = 0;

  bool operator==(const Placement&) const = default;
};

// The picture of a units-wide, units-high window in a drawable area of
// pixels. A scale a hair above a whole number is taken as that number, so
// a window manager's odd pixel does not cost the crispness of a whole scale.
Placement fitPicture(int drawableWidth, int drawableHeight, int unitsWide, int unitsHigh);

struct Point {
  int x, y;
};

// The window unit under a device pixel. A pixel in the margin maps outside
// 0..units, so it falls in no band of any screen.
Point toUnits(const Placement& at, double deviceX, double deviceY);

}  // namespace canvas::detail
