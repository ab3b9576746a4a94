// Copies the kit's picture into a window buffer at its placement, the
// margins white.
#pragma once

#include <cstdint>

#include "gfx/placement.h"
#include "gfx/scene/shape.h"

namespace canvas::detail::wayland {

struct PictureView {
  const std::uint32_t* pixels;
  int width, height;
};

struct BufferView {
  std::uint32_t* pixels;
  int width, height;
};

// The whole buffer: white, with the picture at its place.
void paintWhole(const PictureView& picture, const Placement& at, const BufferView& buffer);

// The part of the picture under area (in buffer pixels), clipped to both.
void copyArea(const PictureView& picture, const Placement& at, const BufferView& buffer, Rect area);

// A rectangle of the picture, as buffer pixels.
Rect inBuffer(Rect picture, const Placement& at);

}  // namespace canvas::detail::wayland
