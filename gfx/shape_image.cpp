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

constexpr double kStroke = 2.0;
constexpr int kMargin = 2;  // half the stroke plus a pixel of anti-aliasing

struct Point {
  double x, y;
};

bool textCacheEnabled = true;

// Axis-aligned outlines snap their corners to whole pixels, so a 2-pixel
// stroke covers exactly two pixel rows and columns and stays crisp.
std::vector<Point> outlinePoints(const Look& look, double cx, double cy) {
  double hw = look.width * look.factor / 2, hh = look.height * look.factor / 2;
  double c = std::cos(look.angle), s = std::sin(look.angle);
  auto turn = [&](double dx, double dy) {
    return Point{cx + dx * c - dy * s, cy + dx * s + dy * c};
  };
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

Rect boxAround(double x0, double y0, double x1, double y1) {
  int left = static_cast<int>(std::floor(x0)) - kMargin;
  int top = static_cast<int>(std::floor(y0)) - kMargin;
  int right = static_cast<int>(std::ceil(x1)) + kMargin;
  int bottom = static_cast<int>(std::ceil(y1)) + kMargin;
  return {left, top, right - left, bottom - top};
}

bool degenerate(const Look& look) {
  if (look.kind == Kind::Circle) return look.width * look.factor <= 0;
  if (look.kind == Kind::Line) return look.width == 0 && look.height == 0;
  return look.width == 0 && look.height == 0;
}

}  // namespace

std::shared_ptr<const Image> renderOutline(const Look& look, double cx, double cy) {
  auto image = blankImage(look, cx, cy);
  if (degenerate(look)) return image;

  double radius = look.width * look.factor / 2;
  Point centre{std::round(cx), std::round(cy)};
  std::vector<Point> points;
  if (look.kind == Kind::Circle) {
    image->box =
        boxAround(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
  } else {
    points = outlinePoints(look, cx, cy);
    auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                            [](Point a, Point b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                            [](Point a, Point b) { return a.y < b.y; });
    image->box = boxAround(minX->x, minY->y, maxX->x, maxY->y);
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
  cairo_set_line_width(cr, kStroke);
  setSourceColor(cr, look.color);
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  findRuns(*image);
  return image;
}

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

bool fitsAt(const Image* image, const Look& look, double cx, double cy) {
  return image && image->look == look && std::floor(cx - image->cx) == cx - image->cx &&
         std::floor(cy - image->cy) == cy - image->cy;
}

// Renderings shared between shapes that look alike: the 225 letters of a
// board use 26 images, and every selection square the same one.
std::shared_ptr<const Image> sharedRendering(const Look& look, double cx, double cy) {
  using Key = std::tuple<Look, double, double>;
  static std::map<Key, std::shared_ptr<const Image>> renderings;
  constexpr std::size_t kLimit = 1024;
  Key key{look, cx - std::floor(cx), cy - std::floor(cy)};
  auto found = renderings.find(key);
  if (found != renderings.end() && fitsAt(found->second.get(), look, cx, cy)) return found->second;
  if (renderings.size() >= kLimit) renderings.clear();
  auto made = look.kind == Kind::Text ? renderText(look, cx, cy) : renderOutline(look, cx, cy);
  renderings[key] = made;
  return made;
}

}  // namespace

const Image& imageOf(const Shape& shape) {
  if (shape.image && shape.imageVersion == shape.version && textCacheEnabled) return *shape.image;
  shape.imageVersion = shape.version;
  if (shape.look.kind == Kind::Text && !textCacheEnabled) {
    shape.image = renderText(shape.look, shape.cx, shape.cy);
  } else if (!fitsAt(shape.image.get(), shape.look, shape.cx, shape.cy)) {
    shape.image = sharedRendering(shape.look, shape.cx, shape.cy);
  }
  return *shape.image;
}

Rect placedBox(const Shape& shape, const Image& image) {
  Rect box = image.box;
  box.x += static_cast<int>(shape.cx - image.cx);
  box.y += static_cast<int>(shape.cy - image.cy);
  return box;
}

}  // namespace canvas::detail
