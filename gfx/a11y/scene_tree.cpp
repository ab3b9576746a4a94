/*
 * Hands describe the scene with its boxes in window units, not the raster's pixels.
 */
#include "gfx/a11y/scene_tree.h"

namespace canvas::detail::a11y {

Node sceneTree(const Scene& scene, const Raster& raster, const std::string& title) {
  double scale = raster.scale();
  auto boxOf = [&](const Shape& shape) {
    Rect pixels = raster.footprint(shape);
    // At scale 2, a footprint 100 pixels wide becomes 50 units.
    return Box{pixels.x / scale, pixels.y / scale, pixels.w / scale, pixels.h / scale};
  };
  Rect whole = raster.whole();
  return describe(scene, title, {0, 0, whole.w / scale, whole.h / scale}, boxOf);
}

}  // namespace canvas::detail::a11y
