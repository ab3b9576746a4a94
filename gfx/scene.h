// The retained shapes in stacking order, each with the window pixels it
// covers, so a repaint of a small region looks only at what lies there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/shape.h"

namespace canvas::detail {

class Scene {
 public:
  Shape* add(Shape shape);  // placed on top of every live shape
  void remove(Shape* shape);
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
    for (const Entry& entry : entries_) {
      if (entry.shape && entry.covered.meets(region)) visit(*entry.shape);
    }
  }

 private:
  // The covered box is kept beside the pointer so that the shapes a small
  // repaint skips are never touched; a removed shape leaves a hole until
  // the holes outnumber the shapes.
  struct Entry {
    Rect covered;
    std::uint64_t order;
    std::unique_ptr<Shape> shape;
  };
  Entry* find(const Shape& shape);
  void compact();

  std::uint64_t nextOrder_ = 1;
  std::size_t live_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace canvas::detail
