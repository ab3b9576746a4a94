// The retained shapes in stacking order, each with the window pixels it
// covers, so a repaint of a small region looks only at what lies there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/scene/shape.h"

namespace canvas::detail {

class Scene {
 public:
  Shape* add(Shape shape);  // placed on top of every live shape
  void remove(Shape* shape);
  void raise(Shape& shape);  // on top again, in place: the entries do not grow
  // Records where the shape's pixels land now (empty when it is hidden).
  void place(const Shape& shape, Rect covered);
  std::size_t size() const { return live_; }

  template <class Visit>
  void forEach(Visit visit) const {  // bottom to top
    for (const Entry& entry : entries_) {
      if (entry.shape) visit(*entry.shape);
    }
  }
  // The shapes whose pixels meet the region, bottom to top.
  template <class Visit>
  void forEachOver(Rect region, Visit visit) const {
    if (region.empty()) return;
    int x1 = region.x + region.w, y1 = region.y + region.h;
    for (const Entry& entry : entries_) {
      if (entry.x0 < x1 && region.x < entry.x1 && entry.y0 < y1 && region.y < entry.y1) {
        visit(*entry.shape);
      }
    }
  }

 private:
  // The covered box is kept beside the pointer, as edges, so that a small
  // repaint passes over the shapes elsewhere without touching them. A shape
  // that covers nothing, and the hole a removed shape leaves until the holes
  // outnumber the shapes, have edges that meet no region.
  struct Entry {
    int x0, y0, x1, y1;
    std::uint64_t order;
    std::unique_ptr<Shape> shape;
    void cover(Rect r);
  };
  Entry* find(const Shape& shape);
  void compact();

  std::uint64_t nextOrder_ = 1;
  std::size_t live_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace canvas::detail
