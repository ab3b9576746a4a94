#include "gfx/a11y/scene_tree.h"

#include "gfx/kit.h"

namespace canvas::detail::a11y {

Node sceneTree() {
  Kit& k = kit();
  double scale = k.raster->scale();
  auto boxOf = [&](const Shape& shape) {
    Rect pixels = k.raster->footprint(shape);
    return Box{pixels.x / scale, pixels.y / scale, pixels.w / scale, pixels.h / scale};
  };
  Rect whole = k.raster->whole();
  return describe(k.scene, k.title, {0, 0, whole.w / scale, whole.h / scale}, boxOf);
}

}  // namespace canvas::detail::a11y
