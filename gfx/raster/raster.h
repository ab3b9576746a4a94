// Pixels: the background that imprints draw into and the picture last
// shown, both at the device scale; the picture is kept here unless the
// window keeps it in its own buffers, which then are painted into. The window is width by height
// units; the picture is that times the scale, in pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/scene/scene.h"
#include "gfx/scene/shape.h"

namespace canvas::detail {

struct Image;

// Pixels laid out in rows of stride, the first of them being row firstRow.
struct PixelRows {
  std::uint32_t* pixels;
  int stride;
  int firstRow;
  std::uint32_t* at(int x, int y) const {
    return pixels + static_cast<std::size_t>(y - firstRow) * stride + x;
  }
};

class Raster {
 public:
  Raster(int width, int height, double scale = 1, bool keepsShown = true);

  double scale() const { return scale_; }
  int width() const { return width_; }  // device pixels
  int height() const { return height_; }
  Rect whole() const { return {0, 0, width_, height_}; }

  // Where the shape's pixels land, or an empty rectangle when it is hidden.
  Rect footprint(const Shape& shape) const;
  void imprint(const Shape& shape);

  // Draws everything again at a new scale: the background from its
  // imprints, so they stay as sharp as shapes. The whole picture then
  // needs a repaint.
  void rescale(double scale);

  // Composes the region from the background and the visible shapes into
  // the shown picture. Returns the part that changed.
  Rect paint(const Scene& scene, Rect region);
  // The same into target, a picture shown elsewhere: its rows that differ
  // are written.
  Rect paintInto(const Scene& scene, Rect region, const PixelRows& target);

  // Null when the picture is not kept here.
  const std::uint32_t* shown() const { return shown_.empty() ? nullptr : shown_.data(); }

 private:
  void resize();
  void drawImprint(const Shape& shape);
  void blendImprint(const Image& image, Rect placed);
  void coverRows(int top, int bottom);
  void composeBand(const Scene& scene, Rect band);
  Rect publishBand(Rect band, const PixelRows& target);

  int logicalWidth_, logicalHeight_;
  double scale_;
  bool keepsShown_;
  int width_ = 0, height_ = 0;
  std::vector<Shape> imprints_;  // in the order they were made
  // The background is white but for the rows that imprints touched, which
  // are kept from backgroundTop_ on; the banner needs a fifth of the window.
  int backgroundTop_ = 0;
  std::vector<std::uint32_t> background_;
  std::vector<std::uint32_t> band_;  // a few rows being composed
  std::vector<std::uint32_t> shown_;
};

// The picture's size in device pixels for a window of units at a scale.
int devicePixels(int units, double scale);

struct Image;

// Draws the image, placed at box, over the target pixels within clip.
void blendInto(const PixelRows& target, Rect clip, const Image& image, Rect box);

}  // namespace canvas::detail
