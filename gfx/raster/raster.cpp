#include "gfx/raster/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/raster/image.h"

namespace canvas::detail {
namespace {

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

void blendInto(const PixelRows& target, Rect clip, const Image& image, Rect box) {
  Rect area = box.intersect(clip);
  if (area.empty()) return;
  auto source = [&](int y, int x) {
    return image.pixels.data() + static_cast<std::size_t>(y - box.y) * box.w + (x - box.x);
  };
  if (image.opaque) {
    for (int y = area.y; y < area.y + area.h; ++y) {
      std::memcpy(target.at(area.x, y), source(y, area.x), static_cast<std::size_t>(area.w) * 4);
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
    std::uint32_t* dst = target.at(begin, y);
    if (run->opaque) {
      std::copy(src, src + (end - begin), dst);
      continue;
    }
    for (int x = 0; x < end - begin; ++x) dst[x] = over(src[x], dst[x]);
  }
}

int devicePixels(int units, double scale) { return static_cast<int>(std::lround(units * scale)); }

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// Rows composed at a time: small enough to stay in the cache between
// composing and comparing, large enough that each band meets few shapes.
constexpr int kBandRows = 32;

}  // namespace

Raster::Raster(int width, int height, double scale, bool keepsShown)
    : logicalWidth_(width), logicalHeight_(height), scale_(scale), keepsShown_(keepsShown) {
  resize();
}

namespace {

// Makes pixels count white pixels, in the memory they hold where it is
// large enough and not much larger: a scale change back and forth reuses
// it, and a much smaller picture does not keep a large one's memory. Else
// the old pixels go before the new are made: a picture at a large scale
// takes hundreds of MB.
void refill(std::vector<std::uint32_t>& pixels, std::size_t count) {
  if (count > pixels.capacity() || count < pixels.capacity() / 2) {
    pixels.clear();
    pixels.shrink_to_fit();
  }
  pixels.assign(count, kWhite);
}

}  // namespace

void Raster::resize() {
  width_ = devicePixels(logicalWidth_, scale_);
  height_ = devicePixels(logicalHeight_, scale_);
  backgroundTop_ = 0;
  background_.clear();  // its memory is for the next rows kept, if they fit
  refill(band_, static_cast<std::size_t>(width_) * kBandRows);
  refill(shown_, keepsShown_ ? static_cast<std::size_t>(width_) * height_ : 0);
}

// A hidden shape is kept rendered too, at the scale of the moment, so that
// showing it again needs no memory: the error stop's message is one.
Rect Raster::footprint(const Shape& shape) const {
  const Image& image = imageOf(shape, scale_, whole());
  if (!shape.visible) return {};
  return placedBox(shape, image).intersect(whole());
}

// Widens the kept rows of the background to take in top..bottom; the first
// rows kept go in the memory that the rows of another scale left, where it
// fits.
void Raster::coverRows(int top, int bottom) {
  int keptRows = static_cast<int>(background_.size()) / std::max(width_, 1);
  int oldTop = backgroundTop_, oldBottom = backgroundTop_ + keptRows;
  if (keptRows > 0 && top >= oldTop && bottom <= oldBottom) return;
  int newTop = keptRows > 0 ? std::min(top, oldTop) : top;
  int newBottom = keptRows > 0 ? std::max(bottom, oldBottom) : bottom;
  std::size_t count = static_cast<std::size_t>(newBottom - newTop) * width_;
  if (keptRows == 0) {
    refill(background_, count);
  } else {
    std::vector<std::uint32_t> rows(count, kWhite);
    std::copy(background_.begin(), background_.end(),
              rows.begin() + static_cast<std::ptrdiff_t>(oldTop - newTop) * width_);
    background_.swap(rows);
  }
  backgroundTop_ = newTop;
}

void Raster::blendImprint(const Image& image, Rect placed) {
  Rect box = placed.intersect(whole());
  if (box.empty() || image.pixels.empty()) return;
  coverRows(box.y, box.y + box.h);
  blendInto({background_.data(), width_, backgroundTop_}, box, image, placed);
}

void Raster::drawImprint(const Shape& shape) {
  const Image& image = imageOf(shape, scale_, whole());
  blendImprint(image, placedBox(shape, image));
}

void Raster::imprint(const Shape& shape) {
  // Kept as a shape without its image, to be drawn again at another scale.
  Shape kept = shape;
  kept.image.reset();
  imprints_.push_back(std::move(kept));
  drawImprint(imprints_.back());
  imprints_.back().image.reset();
}

// An imprint's image is needed only while it is drawn into the background:
// kept, the banner's fourteen frames alone would hold megabytes at scale 2.
// Its outlines are drawn in turn into one image's memory, made once for
// them all as large as the largest needs, rather than each into a new one
// of its own (which the kernel had to clear first); texts are drawn as
// shown.
void Raster::rescale(double scale) {
  if (scale == scale_) return;
  double ratio = scale / scale_;
  int keptTop = backgroundTop_,
      keptRows = static_cast<int>(background_.size()) / std::max(width_, 1);
  scale_ = scale;
  resize();
  // The imprints' rows at the new scale, nearly, made at once rather than
  // row by row as each imprint widens them; white rows to spare change no
  // pixel, since the background is white outside the kept rows too.
  if (keptRows > 0) {
    int slack = static_cast<int>(std::ceil(ratio)) + 2;
    int top = std::max(0, static_cast<int>(std::floor(keptTop * ratio)) - slack);
    int bottom =
        std::min(height_, static_cast<int>(std::ceil((keptTop + keptRows) * ratio)) + slack);
    if (bottom > top) coverRows(top, bottom);
  }
  if (background_.empty()) background_.shrink_to_fit();
  Image outline;
  std::size_t most = 0;
  for (const Shape& shape : imprints_) {
    if (shape.look.kind == Kind::Text) continue;
    most = std::max(most, outlinePixels(shape.look, {shape.cx, shape.cy, scale_}, whole()));
  }
  outline.pixels.reserve(most);
  for (Shape& shape : imprints_) {
    if (shape.look.kind == Kind::Text) {
      drawImprint(shape);
      shape.image.reset();
      continue;
    }
    renderOutlineInto(outline, shape.look, {shape.cx, shape.cy, scale_}, whole());
    blendImprint(outline, outline.box);
  }
}

Rect Raster::paint(const Scene& scene, Rect region) {
  return paintInto(scene, region, {shown_.data(), width_, 0});
}

Rect Raster::paintInto(const Scene& scene, Rect region, const PixelRows& target) {
  region = region.intersect(whole());
  Rect changed;
  for (int top = region.y; top < region.y + region.h; top += kBandRows) {
    Rect band{region.x, top, region.w, std::min(kBandRows, region.y + region.h - top)};
    composeBand(scene, band);
    changed = changed.unite(publishBand(band, target));
  }
  return changed;
}

void Raster::composeBand(const Scene& scene, Rect band) {
  PixelRows rows{band_.data(), width_, band.y};
  int keptRows = static_cast<int>(background_.size()) / std::max(width_, 1);
  for (int y = band.y; y < band.y + band.h; ++y) {
    std::uint32_t* row = rows.at(band.x, y);
    if (y >= backgroundTop_ && y < backgroundTop_ + keptRows) {
      const std::uint32_t* kept =
          &background_[static_cast<std::size_t>(y - backgroundTop_) * width_];
      std::memcpy(row, kept + band.x, static_cast<std::size_t>(band.w) * 4);
    } else {
      std::fill(row, row + band.w, kWhite);
    }
  }
  scene.forEachOver(band, [&](const Shape& shape) {
    const Image& image = imageOf(shape, scale_, whole());
    if (image.pixels.empty()) return;
    blendInto(rows, band, image, placedBox(shape, image));
  });
}

// Copies the composed rows that differ into the shown picture, so a repaint
// that changes nothing is never shown.
Rect Raster::publishBand(Rect band, const PixelRows& target) {
  PixelRows composed{band_.data(), width_, band.y};
  Rect changed;
  std::size_t bytes = static_cast<std::size_t>(band.w) * 4;
  for (int y = band.y; y < band.y + band.h; ++y) {
    std::uint32_t* shownRow = target.at(band.x, y);
    if (std::memcmp(composed.at(band.x, y), shownRow, bytes) == 0) continue;
    std::memcpy(shownRow, composed.at(band.x, y), bytes);
    changed = changed.unite({band.x, y, band.w, 1});
  }
  return changed;
}

}  // namespace canvas::detail
