#include "gfx/raster/palette.h"

#include <array>

#include "gfx/canvas.h"

namespace canvas::detail {

std::uint32_t paletteRgb(int color) {
  // A deep violet, no BGI shade. By WCAG contrast it stands out 7.1:1 on
  // white and 5.3:1 on light green, but only 2.97:1 on black and 2.25:1 on
  // light red. No colour reaches 3:1 on black, light red and white alike:
  // it would need a relative luminance above 0.10 and below 0.061, or one
  // above 0.95, where white leaves it no contrast.
  if (color == focusColor) return 0x7A00E6;
  static constexpr std::array<std::uint32_t, 16> ega = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return ega[static_cast<unsigned>(color) & 15u];
}

}  // namespace canvas::detail
