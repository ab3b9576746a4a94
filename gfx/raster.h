// Pixels: the background that imprints draw into, the picture being
// composed, and the picture last shown, all at the device scale. The window
// is width by height units; the picture is that times the scale, in pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/scene.h"
#include "gfx/shape.h"

namespace canvas::detail {

class Raster {
 public:
  Raster(int width, int height, double scale = 1);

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

  // Composes the region from the background and the visible shapes, then
  // takes it into the shown picture. Returns the part that changed.
  Rect paint(const Scene& scene, Rect region);

  const std::uint32_t* shown() const { return shown_.data(); }

 private:
  void resize();
  void drawImprint(const Shape& shape);
  void compose(const Scene& scene, Rect region);
  Rect publish(Rect region);

  int logicalWidth_, logicalHeight_;
  double scale_;
  int width_ = 0, height_ = 0;
  std::vector<Shape> imprints_;  // in the order they were made
  std::vector<std::uint32_t> background_, composed_, shown_;
};

// The picture's size in device pixels for a window of units at a scale.
int devicePixels(int units, double scale);

struct Image;

// Draws the image, placed at box, over the target pixels within clip.
void blendInto(std::vector<std::uint32_t>& target, int targetWidth, Rect clip, const Image& image,
               Rect box);

}  // namespace canvas::detail
