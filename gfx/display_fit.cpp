#include "gfx/display_fit.h"

#include <algorithm>
#include <cmath>

#include "gfx/raster/raster.h"

namespace canvas::detail {
namespace {

// Room kept for the window manager's frame, which is not known before the
// window is shown: a title bar above, thin borders elsewhere. Desktops that
// scale their own drawing scale their frames too.
constexpr int kFrameSide = 8, kFrameTop = 40, kFrameBottom = 8;

// Below half its size the game's letters are too small to read, so a
// player need not be able to shrink it further; a tile may still do so.
constexpr double kSmallestScale = 0.5;

// Desktops offer fractional scales in quarters (1.25, 1.5, 1.75), and a
// quarter step keeps every fourth unit on a whole device pixel.
constexpr double kScaleStep = 0.25;

double openingScale(double fit, double desktopScale) {
  if (desktopScale <= fit) return desktopScale;
  double stepped = std::floor(fit / kScaleStep) * kScaleStep;
  return stepped >= 1 ? stepped : fit;
}

}  // namespace

WindowFit fitWindow(int unitsWide, int unitsHigh, double desktopScale, int usableWidth,
                    int usableHeight) {
  WindowFit fit;
  double frame = std::max(1.0, desktopScale);
  int side = static_cast<int>(kFrameSide * frame), top = static_cast<int>(kFrameTop * frame),
      bottom = static_cast<int>(kFrameBottom * frame);
  bool known = usableWidth > 0 && usableHeight > 0;
  int roomWide = std::max(1, usableWidth - 2 * side),
      roomHigh = std::max(1, usableHeight - top - bottom);
  double room = std::min(static_cast<double>(roomWide) / unitsWide,
                         static_cast<double>(roomHigh) / unitsHigh);
  fit.scale = known ? openingScale(room, desktopScale) : desktopScale;
  fit.width = devicePixels(unitsWide, fit.scale);
  fit.height = devicePixels(unitsHigh, fit.scale);
  if (known) {
    // Window managers take a window's requested place as the top left of
    // its frame, so the frame's room is centred with the window.
    fit.x = (roomWide - fit.width) / 2;
    fit.y = (roomHigh - fit.height) / 2;
  }
  double smallest = std::min(fit.scale, kSmallestScale);
  fit.minWidth = devicePixels(unitsWide, smallest);
  fit.minHeight = devicePixels(unitsHigh, smallest);
  return fit;
}

}  // namespace canvas::detail
