// The kit's picture in a window buffer at its placement, the margins white.
// The window keeps no copy of the picture: the kit paints it into a buffer.
#pragma once

#include <cstdint>
#include <functional>

#include "gfx/placement.h"
#include "gfx/scene/shape.h"

namespace canvas::detail::wayland {

// Paints the picture's part within region (picture pixels) into rows stride
// pixels apart, origin being the picture's top left pixel, and gives back
// the part it changed: only rows that differ are written.
using PicturePainter = std::function<Rect(Rect region, std::uint32_t* origin, int stride)>;

struct PictureSource {
  const PicturePainter& paint;
  int width, height;
};

struct BufferView {
  std::uint32_t* pixels;
  int width, height;
};

// The whole buffer: white, with the picture at its place.
void paintWhole(const PictureSource& picture, const Placement& at, const BufferView& buffer);

// The part of the picture under area (in buffer pixels), clipped to both;
// the part (in buffer pixels) it changed.
Rect paintArea(const PictureSource& picture, const Placement& at, const BufferView& buffer,
               Rect area);

// The area of one buffer copied into another of its size.
void copyArea(const BufferView& from, const BufferView& to, Rect area);

// A rectangle of the picture, as buffer pixels.
Rect inBuffer(Rect picture, const Placement& at);

}  // namespace canvas::detail::wayland
