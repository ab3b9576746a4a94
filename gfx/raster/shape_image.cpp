#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "gfx/raster/cairo_color.h"
#include "gfx/raster/image.h"
#include "gfx/shortage.h"

namespace canvas::detail {

bool textCacheEnabled = true;

namespace {

constexpr double kStroke = 2.0;  // in window units

struct Point {
  double x, y;
};

// The stroke in whole device pixels: a 2-unit outline is 3 pixels at scale
// 1.5 and 2 at scale 0.85, so that its edges can lie on pixel borders and
// stay solid instead of spreading into half-tones.
double strokeAt(double scale) { return std::max(1.0, std::round(kStroke * scale)); }

// Half the stroke plus a pixel of anti-aliasing, in device pixels.
int marginAt(double scale) { return static_cast<int>(std::ceil(strokeAt(scale) / 2)) + 1; }

// Where a stroke's centre line goes so that both its edges are on pixel
// borders: on a border for an even stroke, in a pixel's middle for an odd one.
double snapped(double v, double stroke) {
  if (static_cast<long long>(stroke) % 2 == 0) return std::round(v);
  return std::floor(v) + 0.5;
}

// Axis-aligned outlines snap their edges to whole device pixels, so a
// stroke covers exactly its pixel rows and columns at any scale.
std::vector<Point> outlinePoints(const Look& look, Placing at) {
  double s = at.scale, stroke = strokeAt(s);
  double hw = look.width * look.factor / 2 * s, hh = look.height * look.factor / 2 * s;
  double cx = at.deviceX(), cy = at.deviceY();
  double c = std::cos(look.angle), sn = std::sin(look.angle);
  auto turn = [&](double dx, double dy) {
    return Point{cx + dx * c - dy * sn, cy + dx * sn + dy * c};
  };
  if (look.kind == Kind::Line) {
    Point a = turn(-hw, -hh), b = turn(hw, hh);
    if (look.angle != 0) return {a, b};
    // Along the line its ends are on borders; across it, the stroke's edges.
    auto across = [&](double v) { return snapped(v, stroke); };
    auto along = [](double v) { return std::round(v); };
    if (hh == 0) return {{along(a.x), across(a.y)}, {along(b.x), across(b.y)}};
    if (hw == 0) return {{across(a.x), along(a.y)}, {across(b.x), along(b.y)}};
    return {{along(a.x), along(a.y)}, {along(b.x), along(b.y)}};
  }
  if (look.angle == 0) {
    double x0 = snapped(cx - hw, stroke), x1 = snapped(cx + hw, stroke);
    double y0 = snapped(cy - hh, stroke), y1 = snapped(cy + hh, stroke);
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  }
  return {turn(-hw, -hh), turn(hw, -hh), turn(hw, hh), turn(-hw, hh)};
}

Rect boxAround(double x0, double y0, double x1, double y1, int margin) {
  int left = nearPixel(std::floor(x0)) - margin;
  int top = nearPixel(std::floor(y0)) - margin;
  int right = nearPixel(std::ceil(x1)) + margin;
  int bottom = nearPixel(std::ceil(y1)) + margin;
  return {left, top, right - left, bottom - top};
}

bool degenerate(const Look& look) {
  if (look.kind == Kind::Circle) return look.width * look.factor <= 0;
  return look.width == 0 && look.height == 0;
}

// Strokes the outline's path into the pixels of image->box.
void strokeInto(Image& image, const Look& look, double scale, Point centre, double radius,
                const std::vector<Point>& points) {
  const Rect& box = image.box;
  image.pixels.assign(static_cast<std::size_t>(box.w) * box.h, 0);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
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
  cairo_set_line_width(cr, strokeAt(scale));
  setSourceColor(cr, look.color);
  cairo_stroke(cr);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (status == CAIRO_STATUS_NO_MEMORY) memoryShortage();
}

}  // namespace

// Nothing this far from the picture can be seen, and it is never rendered.
int nearPixel(double v) {
  constexpr double kFar = 1 << 28;
  return std::isnan(v) ? 0 : static_cast<int>(std::round(std::clamp(v, -kFar, kFar)));
}

std::shared_ptr<const Image> renderOutline(const Look& look, Placing at, Rect picture) {
  auto image = blankImage(look, at);
  renderOutlineInto(*image, look, at, picture);
  return image;
}

namespace {

struct OutlinePath {
  Point centre;
  double radius;
  std::vector<Point> points;
};

// The outline's path, and the device pixels its image covers.
Rect outlineBox(const Look& look, Placing at, OutlinePath& path) {
  int margin = marginAt(at.scale);
  path.radius = look.width * look.factor / 2 * at.scale;
  double stroke = strokeAt(at.scale);
  path.centre = {snapped(at.deviceX(), stroke), snapped(at.deviceY(), stroke)};
  if (look.kind == Kind::Circle) {
    const Point& c = path.centre;
    return boxAround(c.x - path.radius, c.y - path.radius, c.x + path.radius, c.y + path.radius,
                     margin);
  }
  path.points = outlinePoints(look, at);
  const auto& points = path.points;
  auto [minX, maxX] =
      std::minmax_element(points.begin(), points.end(), [](Point a, Point b) { return a.x < b.x; });
  auto [minY, maxY] =
      std::minmax_element(points.begin(), points.end(), [](Point a, Point b) { return a.y < b.y; });
  return boxAround(minX->x, minY->y, maxX->x, maxY->y, margin);
}

}  // namespace

std::size_t outlinePixels(const Look& look, Placing at, Rect picture) {
  if (degenerate(look)) return 0;
  OutlinePath path;
  Rect seen = outlineBox(look, at, path).intersect(picture);
  return seen.empty() ? 0 : static_cast<std::size_t>(seen.w) * seen.h;
}

void renderOutlineInto(Image& image, const Look& look, Placing at, Rect picture) {
  image.look = look;
  image.cx = at.cx;
  image.cy = at.cy;
  image.scale = at.scale;
  image.box = {};
  image.clipped = false;
  image.pixels.clear();
  image.runs.clear();
  if (degenerate(look)) return;

  OutlinePath path;
  image.box = outlineBox(look, at, path);
  // Only the part inside the picture is ever seen, so only that part is
  // drawn; such an image fits nowhere but where it was made.
  Rect seen = image.box.intersect(picture);
  if (seen.w != image.box.w || seen.h != image.box.h) {
    image.box = seen;
    image.clipped = true;
    if (seen.empty()) return;
  }
  strokeInto(image, look, at.scale, path.centre, path.radius, path.points);
  findRuns(image);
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

namespace {

bool wholeDeviceShift(double from, double to) {
  double shift = to - from;
  return std::abs(shift - std::round(shift)) < 1e-9;
}

bool fitsAt(const Image* image, const Look& look, Placing at) {
  if (image && image->clipped) {
    return image->look == look && image->scale == at.scale && image->cx == at.cx &&
           image->cy == at.cy;
  }
  return image && image->look == look && image->scale == at.scale &&
         wholeDeviceShift(image->cx * at.scale, at.deviceX()) &&
         wholeDeviceShift(image->cy * at.scale, at.deviceY());
}

double fraction(double v) { return v - std::floor(v); }

// Renderings shared between shapes that look alike: the 225 letters of a
// board use 26 images, and every selection square the same one. The cache
// is bounded by its pixels, not only its count: an animation (the banner's
// growing frames) leaves large renderings that nothing will share again.
// Clearing it frees only those; live shapes keep their own images. An image
// larger than the whole bound, or cut to the picture, is never kept: it
// would push out everything else, and it is freed with its shape.
std::shared_ptr<const Image> sharedRendering(const Look& look, Placing at, Rect picture) {
  using Key = std::tuple<Look, double, double, double>;
  static std::map<Key, std::shared_ptr<const Image>> renderings;
  static std::size_t pixelsKept = 0;
  constexpr std::size_t kCountLimit = 1024;
  constexpr std::size_t kPixelLimit = 512 * 1024;  // 2 MB
  Key key{look, at.scale, fraction(at.deviceX()), fraction(at.deviceY())};
  auto found = renderings.find(key);
  if (found != renderings.end() && fitsAt(found->second.get(), look, at)) return found->second;
  auto made = look.kind == Kind::Text ? renderText(look, at) : renderOutline(look, at, picture);
  if (made->clipped || made->pixels.size() > kPixelLimit) return made;
  if (renderings.size() >= kCountLimit || pixelsKept + made->pixels.size() > kPixelLimit) {
    renderings.clear();
    pixelsKept = 0;
  }
  renderings[key] = made;
  pixelsKept += made->pixels.size();
  return made;
}

}  // namespace

namespace {

// Above zero while a shape is being rendered. A failed allocation in there
// runs the new handler, whose error stop repaints from inside a rendering
// that never finishes; that repaint draws only what is rendered already, so
// it needs no memory and cannot fail the same way again.
int renderingNow = 0;
const Image nothingRendered;

struct Rendering {
  Rendering() { ++renderingNow; }
  ~Rendering() { --renderingNow; }
  Rendering(const Rendering&) = delete;
  Rendering& operator=(const Rendering&) = delete;
};

}  // namespace

const Image& imageOf(const Shape& shape, double scale, Rect picture) {
  if (renderingNow > 0) return shape.image ? *shape.image : nothingRendered;
  bool current = shape.image && shape.imageVersion == shape.version && shape.image->scale == scale;
  if (current && textCacheEnabled) return *shape.image;
  Rendering during;
  Placing at{shape.cx, shape.cy, scale};
  if (shape.look.kind == Kind::Text && !textCacheEnabled) {
    shape.image = renderText(shape.look, at);
  } else if (!fitsAt(shape.image.get(), shape.look, at)) {
    shape.image = sharedRendering(shape.look, at, picture);
  }
  shape.imageVersion = shape.version;
  return *shape.image;
}

Rect placedBox(const Shape& shape, const Image& image) {
  if (image.clipped) return image.box;
  Rect box = image.box;
  box.x += nearPixel((shape.cx - image.cx) * image.scale);
  box.y += nearPixel((shape.cy - image.cy) * image.scale);
  return box;
}

}  // namespace canvas::detail
