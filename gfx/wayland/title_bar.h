// The title bar the kit draws where the compositor draws none: the title,
// then the minimise, maximise and close buttons at the right, and around
// the window a margin that takes the pointer's presses for resizing. All
// sizes are in surface coordinates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace canvas::detail::wayland {

constexpr int kTitleBarHeight = 28;
constexpr int kTitleButtonWidth = 28;
constexpr int kResizeMargin = 8;   // around the window, outside it
constexpr int kResizeCorner = 20;  // how far a corner reaches along each side

enum class TitlePart { None, Bar, Minimise, Maximise, Close };

// A button of the bar, kTitleButtonWidth wide from x, its left edge in
// surface coordinates.
struct TitleButton {
  TitlePart part;
  int x;
};
// The buttons of a bar that wide, left to right: the one table that both
// what a point hits and what is drawn are read from.
std::vector<TitleButton> titleButtons(int width);
// What lies at a point of a title bar that wide.
TitlePart titlePartAt(int width, double x, double y);

// The xdg edges (top 1, bottom 2, left 4, right 8, or two of them at a
// corner) that a press at a point of the margin around a window of that
// size (its title bar counted) resizes; 0 inside the window.
std::uint32_t resizeEdgesAt(int width, int height, double x, double y);
// The cursor theme's image for those edges.
const char* resizeCursor(std::uint32_t edges);

struct TitleLook {
  std::string title;
  bool active = false;
  bool maximized = false;  // the maximise button then restores
  TitlePart hovered = TitlePart::None;
  bool pressed = false;  // the hovered button is held down
  bool operator==(const TitleLook&) const = default;
};

// The bar drawn into pixels of width by height device pixels, scale
// device pixels to a surface coordinate (0xAARRGGBB, premultiplied).
void drawTitleBar(std::uint32_t* pixels, int width, int height, int scale, const TitleLook& look);

}  // namespace canvas::detail::wayland
