/*
 * Draws shapes into pixel images and reuses an image wherever drawing again would give the same.
 * imageOf keeps the one a shape holds while it fits; otherwise sharedRendering looks one up by
 * look, scale and position within a pixel, and on a miss calls renderText or renderOutline. An
 * image remembers where it was drawn, so placedBox can move its box to where the shape is now. The
 * cache and the text switch are plain statics without a lock, so calls belong on one thread.
 */
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "gfx/cairo_color.h"
#include "gfx/image.h"

namespace canvas::detail {
namespace {

constexpr double kStroke = 2.0;  // in window units

struct Point {
  double x, y;
};

bool textCacheEnabled = true;

// Half the stroke plus a pixel of anti-aliasing, in device pixels.
int marginAt(double scale) { return static_cast<int>(std::ceil(kStroke * scale / 2)) + 1; }

// Axis-aligned outlines snap their corners to whole device pixels, so a
// stroke of 2 units covers exactly 2 * scale pixel rows and columns and
// stays crisp at whole scales.
std::vector<Point> outlinePoints(const Look& look, Placing at) {
  double s = at.scale;
  double hw = look.width * look.factor / 2 * s, hh = look.height * look.factor / 2 * s;
  double cx = at.deviceX(), cy = at.deviceY();
  double c = std::cos(look.angle), sn = std::sin(look.angle);
  auto turn = [&](double dx, double dy) {
    return Point{cx + dx * c - dy * sn, cy + dx * sn + dy * c};
  };
  // The signs of the extents give a line its slope: unturned, width 10 and height -4 at factor and
  // scale 1 run from (-5, 2) to (5, -2) about the centre, rising to the right.
  if (look.kind == Kind::Line) {
    Point a = turn(-hw, -hh), b = turn(hw, hh);
    if (look.angle == 0)
      a = {std::round(a.x), std::round(a.y)}, b = {std::round(b.x), std::round(b.y)};
    return {a, b};
  }
  if (look.angle == 0) {
    double x0 = std::round(cx - hw), x1 = std::round(cx + hw);
    double y0 = std::round(cy - hh), y1 = std::round(cy + hh);
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  }
  return {turn(-hw, -hh), turn(hw, -hh), turn(hw, hh), turn(-hw, hh)};
}

Rect boxAround(double x0, double y0, double x1, double y1, int margin) {
  int left = static_cast<int>(std::floor(x0)) - margin;
  int top = static_cast<int>(std::floor(y0)) - margin;
  int right = static_cast<int>(std::ceil(x1)) + margin;
  int bottom = static_cast<int>(std::ceil(y1)) + margin;
  return {left, top, right - left, bottom - top};
}

// A line or rectangle with one extent of zero still has a stroke to show, so both must be zero; a
// circle needs a radius above zero.
bool degenerate(const Look& look) {
  if (look.kind == Kind::Circle) return look.width * look.factor <= 0;
  return look.width == 0 && look.height == 0;
}

}  // namespace

std::shared_ptr<const Image> renderOutline(const Look& look, Placing at) {
  auto image = blankImage(look, at);
  if (degenerate(look)) return image;

  int margin = marginAt(at.scale);
  double radius = look.width * look.factor / 2 * at.scale;
  Point centre{std::round(at.deviceX()), std::round(at.deviceY())};
  std::vector<Point> points;
  if (look.kind == Kind::Circle) {
    image->box = boxAround(centre.x - radius, centre.y - radius, centre.x + radius,
                           centre.y + radius, margin);
  } else {
    points = outlinePoints(look, at);
    auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                            [](Point a, Point b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                            [](Point a, Point b) { return a.y < b.y; });
    image->box = boxAround(minX->x, minY->y, maxX->x, maxY->y, margin);
  }

  const Rect& box = image->box;
  image->pixels.assign(static_cast<std::size_t>(box.w) * box.h, 0);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image->pixels.data()),
                                          CAIRO_FORMAT_ARGB32, box.w, box.h, box.w * 4);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, -box.x, -box.y);
  if (look.kind == Kind::Circle) {
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * M_PI);
  } else {
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    if (look.kind == Kind::Rectangle) cairo_close_path(cr);
  }
  cairo_set_line_width(cr, kStroke * at.scale);
  setSourceColor(cr, look.color);
  cairo_stroke(cr);
  cairo_destroy(cr);
  // Cairo draws straight into image->pixels, so the surface is given up before findRuns reads
  // them.
  cairo_surface_destroy(surface);
  findRuns(*image);
  return image;
}

// Splits each row into runs of non-zero pixels, from begin up to but not including x, breaking
// where full opacity starts or ends. Alphas of 0, 128, 255, 255, 0 give 1 to 2 not opaque and 2 to
// 4 opaque.
void findRuns(Image& image) {
  image.runs.clear();
  for (int row = 0; row < image.box.h; ++row) {
    const std::uint32_t* line = image.pixels.data() + static_cast<std::size_t>(row) * image.box.w;
    for (int x = 0; x < image.box.w;) {
      if (line[x] == 0) {
        ++x;
        continue;
      }
      int begin = x;
      bool opaque = line[x] >> 24 == 255;
      while (x < image.box.w && line[x] != 0 && (line[x] >> 24 == 255) == opaque) ++x;
      image.runs.push_back({row, begin, x, opaque});
    }
  }
}

void setTextCache(bool enabled) { textCacheEnabled = enabled; }

namespace {

// The tolerance takes up floating-point error: 10.25 to 13.25 is a whole shift, 10.25 to 13.5 is
// not.
bool wholeDeviceShift(double from, double to) {
  double shift = to - from;
  return std::abs(shift - std::round(shift)) < 1e-9;
}

bool fitsAt(const Image* image, const Look& look, Placing at) {
  return image && image->look == look && image->scale == at.scale &&
         wholeDeviceShift(image->cx * at.scale, at.deviceX()) &&
         wholeDeviceShift(image->cy * at.scale, at.deviceY());
}

// Rounds down, not towards zero, so -0.25 gives 0.75, the same as 3.75 does.
double fraction(double v) { return v - std::floor(v); }

// Renderings shared between shapes that look alike: the 225 letters of a
// board use 26 images, and every selection square the same one. The cache
// is bounded by its pixels, not only its count: an animation (the banner's
// growing frames) leaves large renderings that nothing will share again.
// Clearing it frees only those; live shapes keep their own images.
std::shared_ptr<const Image> sharedRendering(const Look& look, Placing at) {
  using Key = std::tuple<Look, double, double, double>;
  static std::map<Key, std::shared_ptr<const Image>> renderings;
  static std::size_t pixelsKept = 0;
  constexpr std::size_t kCountLimit = 1024;
  constexpr std::size_t kPixelLimit = 512 * 1024;  // 2 MB
  Key key{look, at.scale, fraction(at.deviceX()), fraction(at.deviceY())};
  auto found = renderings.find(key);
  if (found != renderings.end() && fitsAt(found->second.get(), look, at)) return found->second;
  auto made = look.kind == Kind::Text ? renderText(look, at) : renderOutline(look, at);
  // Tested before the new image goes in: with 500000 pixels kept, 30000 more would pass 524288, so
  // the cache is emptied and starts again with the new one.
  if (renderings.size() >= kCountLimit || pixelsKept + made->pixels.size() > kPixelLimit) {
    renderings.clear();
    pixelsKept = 0;
  }
  renderings[key] = made;
  pixelsKept += made->pixels.size();
  return made;
}

}  // namespace

const Image& imageOf(const Shape& shape, double scale) {
  // The position is not compared: a shape moved without a new version keeps its image, and
  // placedBox rounds the shift to whole pixels.
  bool current = shape.image && shape.imageVersion == shape.version && shape.image->scale == scale;
  if (current && textCacheEnabled) return *shape.image;
  shape.imageVersion = shape.version;
  Placing at{shape.cx, shape.cy, scale};
  if (shape.look.kind == Kind::Text && !textCacheEnabled) {
    shape.image = renderText(shape.look, at);
  } else if (!fitsAt(shape.image.get(), shape.look, at)) {
    shape.image = sharedRendering(shape.look, at);
  }
  return *shape.image;
}

// An image reused after a move keeps its old centre: drawn at cx 10 and shown at 14 at scale 1.5,
// its box moves right by 6 pixels.
Rect placedBox(const Shape& shape, const Image& image) {
  Rect box = image.box;
  box.x += static_cast<int>(std::lround((shape.cx - image.cx) * image.scale));
  box.y += static_cast<int>(std::lround((shape.cy - image.cy) * image.scale));
  return box;
}

}  // namespace canvas::detail
