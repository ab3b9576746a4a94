/*
 * Keeps shapes in a vector sorted by order, bottom first, so a binary search finds an entry.
 * Adding and raising both take the next number from one counter and leave the entry at the back.
 * Removal only empties an entry, and a later sweep drops the holes.
 */
#include "gfx/scene/scene.h"

#include <algorithm>
#include <limits>

namespace canvas::detail {

Rect Rect::unite(const Rect& o) const {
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

void Scene::Entry::cover(Rect r) {
  if (r.empty()) {
    // Inverted edges fail the overlap test for every region, which is what keeps that loop from
    // dereferencing a hole's null pointer.
    x0 = y0 = std::numeric_limits<int>::max();
    x1 = y1 = std::numeric_limits<int>::min();
    return;
  }
  x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
}

Shape* Scene::add(Shape shape) {
  shape.order = nextOrder_++;
  auto owned = std::make_unique<Shape>(std::move(shape));
  Shape* raw = owned.get();
  Entry entry{0, 0, 0, 0, raw->order, std::move(owned)};
  entry.cover({});
  entries_.push_back(std::move(entry));
  ++live_;
  return raw;
}

// Orders only grow, so the entries stay sorted by order, holes included.
Scene::Entry* Scene::find(const Shape& shape) {
  auto at = std::lower_bound(entries_.begin(), entries_.end(), shape.order,
                             [](const Entry& e, std::uint64_t order) { return e.order < order; });
  return at != entries_.end() && at->order == shape.order ? &*at : nullptr;
}

void Scene::remove(Shape* shape) {
  Entry* entry = find(*shape);
  if (!entry || !entry->shape) return;
  entry->shape.reset();
  entry->cover({});
  --live_;
  // With 10 shapes left, the sweep runs once more than 36 entries are stored.
  if (entries_.size() > 2 * live_ + 16) compact();
}

void Scene::raise(Shape& shape) {
  Entry* entry = find(shape);
  if (!entry) return;
  shape.order = entry->order = nextOrder_++;
  auto at = entries_.begin() + (entry - entries_.data());
  // Moves the entry to the back and the later ones down by one, so its new highest order keeps the
  // vector sorted.
  std::rotate(at, at + 1, entries_.end());
}

void Scene::place(const Shape& shape, Rect covered) {
  if (Entry* entry = find(shape)) entry->cover(covered);
}

void Scene::compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.shape; });
}

}  // namespace canvas::detail
