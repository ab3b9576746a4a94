// The title bar the kit draws where the compositor draws none: the title,
// the buttons the desktop's layout places at either end, and around the
// window a margin that takes the pointer's presses for resizing. All sizes
// are in surface coordinates.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/wayland/title_layout.h"

namespace canvas::detail::wayland {

constexpr int kResizeMargin = 8;   // around the window, outside it
constexpr int kResizeCorner = 20;  // how far a corner reaches along each side

// The xdg edges (top 1, bottom 2, left 4, right 8, or two of them at a
// corner) that a press at a point of the margin around a window of that
// size (its title bar counted) resizes; 0 inside the window.
std::uint32_t resizeEdgesAt(int width, int height, double x, double y);
// The cursor theme's image for those edges.
const char* resizeCursor(std::uint32_t edges);

// The desktop's style: the kit's own (dark while active, light while not),
// or the dark or light one the desktop prefers, both ways marking the
// window that has the keyboard.
enum class TitleStyle { Own, Dark, Light };

struct TitleLook {
  std::string title;
  bool active = false;
  bool maximized = false;  // the maximise button then restores
  TitlePart hovered = TitlePart::None;
  bool pressed = false;  // the hovered button is held down
  ButtonLayout buttons = standardButtons();
  TitleStyle style = TitleStyle::Own;
  double textScale = 1;  // the desktop's text scaling factor
  bool operator==(const TitleLook&) const = default;
};

// The bar drawn into pixels of width by height device pixels, scale
// device pixels to a surface coordinate (0xAARRGGBB, premultiplied).
void drawTitleBar(std::uint32_t* pixels, int width, int height, double scale,
                  const TitleLook& look);

}  // namespace canvas::detail::wayland
