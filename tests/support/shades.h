// The sixteen BGI shades and the focus colour as a pixel must show them,
// written out here rather than asked of the kit, so that a wrong shade in
// the kit fails the tests that look at pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "gfx/canvas.h"

inline constexpr std::array<std::uint32_t, 16> kBgiShades = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
inline constexpr std::uint32_t kFocusShade = 0x7A00E6;  // a deep violet

// A colour number's shade, 0xRRGGBB.
inline std::uint32_t shade(int color) {
  return color == canvas::focusColor ? kFocusShade : kBgiShades.at(static_cast<std::size_t>(color));
}
