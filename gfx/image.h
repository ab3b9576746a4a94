// Rendered shapes: each shape keeps the pixels of its last rendering, so a
// repaint only copies pixels and a moved shape is not drawn again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/shape.h"

namespace canvas::detail {

// A stretch of one image row that has any coverage; outlines are mostly
// empty inside, and only these stretches need blending.
struct Run {
  int row, begin, end;  // image row, columns begin..end-1
  bool opaque;          // every pixel of the run fully covers what lies below
};

struct Image {
  Look look;
  double cx = 0, cy = 0;              // where the shape stood when rendered
  Rect box;                           // window pixels covered at that place
  bool opaque = false;                // every pixel covers what lies below (text cells)
  std::vector<std::uint32_t> pixels;  // premultiplied ARGB, box.w by box.h
  std::vector<Run> runs;              // where an image that is not opaque has coverage
};

// Finds the runs of an image that is not opaque.
void findRuns(Image& image);

// An image of nothing yet, for a look rendered at (cx, cy).
inline std::shared_ptr<Image> blankImage(const Look& look, double cx, double cy) {
  auto image = std::make_shared<Image>();
  image->look = look;
  image->cx = cx;
  image->cy = cy;
  return image;
}

std::shared_ptr<const Image> renderOutline(const Look& look, double cx, double cy);
std::shared_ptr<const Image> renderText(const Look& look, double cx, double cy);

// The shape's image, rendered anew only when its look changed or it moved
// by a fraction of a pixel.
const Image& imageOf(const Shape& shape);
// Where the shape's image lands now.
Rect placedBox(const Shape& shape, const Image& image);

// Turning the text cache off makes every use lay the text out again: the
// reference that the benchmark measures the cache against.
void setTextCache(bool enabled);

}  // namespace canvas::detail
