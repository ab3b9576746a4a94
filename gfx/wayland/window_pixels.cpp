/*
 * Puts the picture into a window buffer and copies areas between buffers. Areas are clipped in
 * buffer pixels, shifted to picture pixels for the painter, and its changed part is shifted back.
 * A whole paint is the partial one over a white fill.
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

Rect paintArea(const PictureSource& picture, const Placement& at, const BufferView& buffer,
               Rect area) {
  Rect placed = Rect{at.x, at.y, picture.width, picture.height};
  Rect target = area.intersect(placed).intersect({0, 0, buffer.width, buffer.height});
  if (target.empty()) return {};
  std::uint32_t* origin = buffer.pixels + static_cast<std::ptrdiff_t>(at.y) * buffer.width + at.x;
  // For a large picture placed at (10, 20), area {0, 0, 30, 40} clips to {10, 20, 20, 20}, giving
  // region {0, 0, 20, 20}.
  Rect region{target.x - at.x, target.y - at.y, target.w, target.h};
  return inBuffer(picture.paint(region, origin, buffer.width), at);
}

void copyArea(const BufferView& from, const BufferView& to, Rect area) {
  Rect target = area.intersect({0, 0, to.width, to.height});
  // One offset serves both buffers below, so buffers of different sizes are left alone.
  if (target.empty() || from.width != to.width || from.height != to.height) return;
  for (int row = target.y; row < target.y + target.h; ++row) {
    std::size_t first = static_cast<std::size_t>(row) * to.width + target.x;
    std::memcpy(to.pixels + first, from.pixels + first, static_cast<std::size_t>(target.w) * 4);
  }
}

void paintWhole(const PictureSource& picture, const Placement& at, const BufferView& buffer) {
  // Filling must come first, or it would wipe out the picture.
  std::fill_n(buffer.pixels, static_cast<std::size_t>(buffer.width) * buffer.height, kWhite);
  paintArea(picture, at, buffer, {0, 0, buffer.width, buffer.height});
}

}  // namespace canvas::detail::wayland
