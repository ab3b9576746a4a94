/*
 * Fits the picture into the window's pixels and maps device positions back through the same
 * Placement.
 */
#include "gfx/placement.h"

#include <algorithm>
#include <cmath>

#include "gfx/raster/raster.h"

namespace canvas::detail {

Placement fitPicture(int drawableWidth, int drawableHeight, int unitsWide, int unitsHigh) {
  double fit = std::min(static_cast<double>(drawableWidth) / unitsWide,
                        static_cast<double>(drawableHeight) / unitsHigh);
  constexpr double kWholeSlack = 0.02;
  double whole = std::floor(fit);
  // For 600 units in 1210 pixels, 2.017 becomes 2, leaving 5-pixel margins; 1.97 stays 1.97.
  double scale = whole >= 1 && fit - whole < kWholeSlack ? whole : fit;
  // An area without width or height gives 0, by which toUnits would divide.
  if (scale <= 0) scale = 1;
  Placement at;
  at.scale = scale;
  at.width = devicePixels(unitsWide, scale);
  at.height = devicePixels(unitsHigh, scale);
  at.x = std::max(0, (drawableWidth - at.width) / 2);
  at.y = std::max(0, (drawableHeight - at.height) / 2);
  return at;
}

// Floor, unlike a plain cast, sends -0.5 to -1, outside the picture.
Point toUnits(const Placement& at, double deviceX, double deviceY) {
  return {static_cast<int>(std::floor((deviceX - at.x) / at.scale)),
          static_cast<int>(std::floor((deviceY - at.y) / at.scale))};
}

}  // namespace canvas::detail
