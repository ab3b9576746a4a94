#pragma once

#include <cstdint>

namespace canvas::detail {

// The sixteen BGI colours in their EGA shades, as 0xRRGGBB, and the focus
// colour. Other indices outside 0..15 wrap, as the drawing layer takes only
// the low four bits.
std::uint32_t paletteRgb(int color);

}  // namespace canvas::detail
