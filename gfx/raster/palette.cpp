#include "gfx/raster/palette.h"

#include <array>

#include "gfx/canvas.h"

namespace canvas::detail {

std::uint32_t paletteRgb(int color) {
  // A deep violet: no BGI shade, and clear against white, black, green and red.
  if (color == focusColor) return 0x7A00E6;
  static constexpr std::array<std::uint32_t, 16> ega = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return ega[static_cast<unsigned>(color) & 15u];
}

}  // namespace canvas::detail
