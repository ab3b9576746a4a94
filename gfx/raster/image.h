// Rendered shapes: each shape keeps the pixels of its last rendering, so a
// repaint only copies pixels and a moved shape is not drawn again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/scene/shape.h"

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
  double scale = 1;                   // device pixels per window unit it was drawn at
  Rect box;                           // device pixels covered at that place
  bool opaque = false;                // every pixel covers what lies below (text cells)
  bool clipped = false;               // cut to the picture: valid only where it was made
  std::vector<std::uint32_t> pixels;  // premultiplied ARGB, box.w by box.h
  std::vector<Run> runs;              // where an image that is not opaque has coverage
};

// Finds the runs of an image that is not opaque.
void findRuns(Image& image);

// Where a shape stands and how large it is drawn: its centre in window
// units and the device pixels per unit.
struct Placing {
  double cx = 0, cy = 0, scale = 1;
  double deviceX() const { return cx * scale; }
  double deviceY() const { return cy * scale; }
};

// An image of nothing yet, for a look rendered at a placing.
inline std::shared_ptr<Image> blankImage(const Look& look, Placing at) {
  auto image = std::make_shared<Image>();
  image->look = look;
  image->cx = at.cx;
  image->cy = at.cy;
  image->scale = at.scale;
  return image;
}

// A device coordinate as an int, held within reach of the picture so that
// a shape moved arbitrarily far keeps a box whose sums cannot overflow.
int nearPixel(double v);

// Every shape is drawn at the device resolution itself: a 2-unit outline is
// 2 * scale pixels wide, rounded to whole pixels, and a text is laid out at
// scale times its size. An outline is drawn only where it meets the picture.
std::shared_ptr<const Image> renderOutline(const Look& look, Placing at, Rect picture);
// The same into an image of one's own, in the memory it holds already where
// that is large enough; outlinePixels tells how much an outline needs.
void renderOutlineInto(Image& image, const Look& look, Placing at, Rect picture);
std::size_t outlinePixels(const Look& look, Placing at, Rect picture);
std::shared_ptr<const Image> renderText(const Look& look, Placing at);

// The shape's image at the scale, rendered anew only when its look or the
// scale changed, or it moved by a fraction of a device pixel (or at all,
// when its image was cut to the picture, whose bounds are in device pixels).
const Image& imageOf(const Shape& shape, double scale, Rect picture);
// Where the shape's image lands now, in device pixels.
Rect placedBox(const Shape& shape, const Image& image);

// Turning the text cache off makes every use lay the text out again: the
// reference that the benchmark measures the cache against. The switch is
// in the testing library, so the game cannot turn the cache off.
extern bool textCacheEnabled;
void setTextCache(bool enabled);

}  // namespace canvas::detail
