// Pixels: the background that imprints draw into, the picture being
// composed, and the picture last shown.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/scene.h"
#include "gfx/shape.h"

namespace canvas::detail {

class Raster {
 public:
  Raster(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Rect whole() const { return {0, 0, width_, height_}; }

  // Where the shape's pixels land, or an empty rectangle when it is hidden.
  Rect footprint(const Shape& shape) const;
  void imprint(const Shape& shape);

  // Composes the region from the background and the visible shapes, then
  // takes it into the shown picture. Returns the part that changed.
  Rect paint(const Scene& scene, Rect region);

  const std::uint32_t* shown() const { return shown_.data(); }

 private:
  void compose(const Scene& scene, Rect region);
  Rect publish(Rect region);

  int width_, height_;
  std::vector<std::uint32_t> background_, composed_, shown_;
};

struct Image;

// Draws the image, placed at box, over the target pixels within clip.
void blendInto(std::vector<std::uint32_t>& target, int targetWidth, Rect clip, const Image& image,
               Rect box);

}  // namespace canvas::detail
