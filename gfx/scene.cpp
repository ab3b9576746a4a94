/*
 * Joins and clips rectangles, and owns the shapes, each filed under the rising order number that
 * add gives it.
 */
#include "gfx/scene.h"

#include <algorithm>

namespace canvas::detail {

Rect Rect::unite(const Rect& o) const {
  // An empty side is skipped, since its origin would stretch the result.
  if (empty()) return o;
  if (o.empty()) return *this;
  int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::intersect(const Rect& o) const {
  int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Shape* Scene::add(Shape shape) {
  shape.order = nextOrder_++;
  auto owned = std::make_unique<Shape>(std::move(shape));
  // Taken before the move below leaves owned null.
  Shape* raw = owned.get();
  shapes_.emplace(raw->order, std::move(owned));
  return raw;
}

// Destroys the shape, so the pointer from add dangles afterwards.
void Scene::remove(Shape* shape) { shapes_.erase(shape->order); }

}  // namespace canvas::detail
