/*
 * Composes the window's pixels in memory and reports what changed. background_ holds white plus
 * the imprints, composed_ is the working picture and shown_ the one last published. A paint
 * refills its region of composed_ from the background, blends the scene's shapes over it, then
 * carries differing rows into shown_. Imprints are also kept as shapes, since a new scale rebuilds
 * all three buffers.
 */
#include "gfx/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/image.h"

namespace canvas::detail {
namespace {

// Colours are premultiplied, so src is added as it stands and only dst is weighted, two channels
// per multiplication. Half black 0x80000000 over white keeps 127: each channel gives (255 * 127 +
// 128) >> 8 = 127, and the result is 0xFF7F7F7F. No channel carries into the next, as a
// premultiplied colour is at most its alpha and the weighted part at most keep.
std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
  std::uint32_t alpha = src >> 24;
  if (alpha == 255) return src;
  if (alpha == 0) return dst;
  std::uint32_t keep = 255 - alpha;
  std::uint32_t rb = ((dst & 0x00FF00FFu) * keep + 0x00800080u) >> 8 & 0x00FF00FFu;
  std::uint32_t ag = ((dst >> 8 & 0x00FF00FFu) * keep + 0x00800080u) & 0xFF00FF00u;
  return src + rb + ag;
}

}  // namespace

// The clip must lie within target, since pixel addresses are computed unchecked.
void blendInto(std::vector<std::uint32_t>& target, int targetWidth, Rect clip, const Image& image,
               Rect box) {
  Rect area = box.intersect(clip);
  if (area.empty()) return;
  auto source = [&](int y, int x) {
    return image.pixels.data() + static_cast<std::size_t>(y - box.y) * box.w + (x - box.x);
  };
  auto destination = [&](int y, int x) {
    return target.data() + static_cast<std::size_t>(y) * targetWidth + x;
  };
  if (image.opaque) {
    for (int y = area.y; y < area.y + area.h; ++y) {
      std::memcpy(destination(y, area.x), source(y, area.x), static_cast<std::size_t>(area.w) * 4);
    }
    return;
  }
  // Runs are in row order: only those of the rows in the area are visited.
  auto first = std::lower_bound(image.runs.begin(), image.runs.end(), area.y - box.y,
                                [](const Run& run, int row) { return run.row < row; });
  for (auto run = first; run != image.runs.end() && box.y + run->row < area.y + area.h; ++run) {
    int y = box.y + run->row;
    int begin = std::max(box.x + run->begin, area.x),
        end = std::min(box.x + run->end, area.x + area.w);
    if (end <= begin) continue;
    const std::uint32_t* src = source(y, begin);
    std::uint32_t* dst = destination(y, begin);
    if (run->opaque) {
      std::copy(src, src + (end - begin), dst);
      continue;
    }
    for (int x = 0; x < end - begin; ++x) dst[x] = over(src[x], dst[x]);
  }
}

int devicePixels(int units, double scale) { return static_cast<int>(std::lround(units * scale)); }

Raster::Raster(int width, int height, double scale)
    : logicalWidth_(width), logicalHeight_(height), scale_(scale) {
  resize();
}

void Raster::resize() {
  // Everything becomes white, shown_ included, so after a rescale the whole window must be painted
  // and attached anew.
  width_ = devicePixels(logicalWidth_, scale_);
  height_ = devicePixels(logicalHeight_, scale_);
  background_.assign(static_cast<std::size_t>(width_) * height_, 0xFFFFFFFFu);
  composed_ = background_;
  shown_ = background_;
}

Rect Raster::footprint(const Shape& shape) const {
  if (!shape.visible) return {};
  const Image& image = imageOf(shape, scale_);
  return placedBox(shape, image).intersect(whole());
}

void Raster::drawImprint(const Shape& shape) {
  const Image& image = imageOf(shape, scale_);
  blendInto(background_, width_, whole(), image, placedBox(shape, image));
}

void Raster::imprint(const Shape& shape) {
  // Kept as a shape without its image, to be drawn again at another scale.
  Shape kept = shape;
  kept.image.reset();
  imprints_.push_back(std::move(kept));
  drawImprint(imprints_.back());
}

void Raster::rescale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  resize();
  // Redrawn in the order they were made, so later imprints cover earlier ones as before.
  for (const Shape& shape : imprints_) drawImprint(shape);
}

Rect Raster::paint(const Scene& scene, Rect region) {
  region = region.intersect(whole());
  if (region.empty()) return {};
  compose(scene, region);
  return publish(region);
}

void Raster::compose(const Scene& scene, Rect region) {
  for (int y = region.y; y < region.y + region.h; ++y) {
    std::size_t row = static_cast<std::size_t>(y) * width_ + region.x;
    // Starting from the background erases shapes that left and keeps translucent edges from being
    // blended over their own earlier result.
    std::memcpy(&composed_[row], &background_[row], static_cast<std::size_t>(region.w) * 4);
  }
  scene.forEachOver(region, [&](const Shape& shape) {
    const Image& image = imageOf(shape, scale_);
    if (image.pixels.empty()) return;
    // Clipped to the region: pixels outside it were not refilled and would be blended over an
    // older picture.
    blendInto(composed_, width_, region, image, placedBox(shape, image));
  });
}

// Copies the composed rows that differ into the shown picture, so a repaint
// that changes nothing is never shown.
Rect Raster::publish(Rect region) {
  // A whole new picture is taken by swapping buffers rather than copying:
  // outside a repaint's region the composed buffer is never read.
  bool whole_window = region.x == 0 && region.y == 0 && region.w == width_ && region.h == height_;
  Rect changed;
  std::size_t bytes = static_cast<std::size_t>(region.w) * 4;
  for (int y = region.y; y < region.y + region.h; ++y) {
    std::size_t row = static_cast<std::size_t>(y) * width_ + region.x;
    // Rows are compared across the region's full width, so a single changed pixel reports that
    // whole stretch.
    if (std::memcmp(&composed_[row], &shown_[row], bytes) == 0) continue;
    if (!whole_window) std::memcpy(&shown_[row], &composed_[row], bytes);
    changed = changed.unite({region.x, y, region.w, 1});
  }
  if (whole_window && !changed.empty()) composed_.swap(shown_);
  return changed;
}

}  // namespace canvas::detail
