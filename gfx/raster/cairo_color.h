/*
 * Turns a palette index into the opaque cairo source colour that outlines and text are drawn with.
 */
#pragma once

#include <cairo.h>

#include "gfx/raster/palette.h"

namespace canvas::detail {

inline void setSourceColor(cairo_t* cr, int color) {
  std::uint32_t rgb = paletteRgb(color);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                       (rgb & 255) / 255.0);
}

}  // namespace canvas::detail
