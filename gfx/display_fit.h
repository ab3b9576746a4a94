// The size a window opens at on a display: the desktop's scale where the
// window and its frame fit the display's usable area (the screen less its
// panels and docks), otherwise the largest quarter step below it that fits
// (outlines stay on whole device pixels at any scale), or below scale 1 the
// largest scale that fits at all.
#pragma once

namespace canvas::detail {

struct WindowFit {
  double scale = 1;  // window pixels per unit
  int width = 0, height = 0;
  int x = 0, y = 0;  // its frame's top left, from the usable area's
  int minWidth = 0, minHeight = 0;

  bool operator==(const WindowFit&) const = default;
};

// Usable width or height at or below 0: nothing is known of the display,
// and the desktop's scale stands.
WindowFit fitWindow(int unitsWide, int unitsHigh, double desktopScale, int usableWidth,
                    int usableHeight);

}  // namespace canvas::detail
