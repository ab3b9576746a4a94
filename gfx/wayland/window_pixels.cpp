/*
 * Copies a picture into a window buffer at an offset, row by row. paintWhole clears the buffer
 * first and leaves the clipping to copyArea, while inBuffer shifts a picture rectangle into the
 * coordinates copyArea takes as its area.
 */
#include "gfx/wayland/window_pixels.h"

#include <algorithm>
#include <cstring>

namespace canvas::detail::wayland {

namespace {
constexpr std::uint32_t kWhite = 0xffffffff;
}

Rect inBuffer(Rect picture, const Placement& at) {
  return {picture.x + at.x, picture.y + at.y, picture.w, picture.h};
}

void copyArea(const PictureView& picture, const Placement& at, const BufferView& buffer,
              Rect area) {
  Rect placed = Rect{at.x, at.y, picture.width, picture.height};
  Rect target = area.intersect(placed).intersect({0, 0, buffer.width, buffer.height});
  if (target.empty()) return;
  for (int row = target.y; row < target.y + target.h; ++row) {
    // Subtracting the placement turns buffer coordinates back into picture ones: with at.x = -5,
    // target.x is 0 and copying starts at picture column 5.
    const std::uint32_t* from =
        picture.pixels + static_cast<std::size_t>(row - at.y) * picture.width + (target.x - at.x);
    std::uint32_t* to = buffer.pixels + static_cast<std::size_t>(row) * buffer.width + target.x;
    std::memcpy(to, from, static_cast<std::size_t>(target.w) * 4);
  }
}

void paintWhole(const PictureView& picture, const Placement& at, const BufferView& buffer) {
  std::fill_n(buffer.pixels, static_cast<std::size_t>(buffer.width) * buffer.height, kWhite);
  copyArea(picture, at, buffer, {0, 0, buffer.width, buffer.height});
}

}  // namespace canvas::detail::wayland
