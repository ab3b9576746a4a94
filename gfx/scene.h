// The retained shapes in stacking order.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "gfx/shape.h"

namespace canvas::detail {

class Scene {
 public:
  Shape* add(Shape shape);  // placed on top of every live shape
  void remove(Shape* shape);
  std::size_t size() const { return shapes_.size(); }
  template <class Visit>
  void forEach(Visit visit) const {  // bottom to top
    for (const auto& entry : shapes_) visit(*entry.second);
  }

 private:
  std::uint64_t nextOrder_ = 1;
  std::map<std::uint64_t, std::unique_ptr<Shape>> shapes_;
};

}  // namespace canvas::detail
