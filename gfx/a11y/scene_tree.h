// The accessibility tree of a scene as it stands in its raster.
#pragma once

#include <string>

#include "gfx/a11y/tree.h"
#include "gfx/raster/raster.h"
#include "gfx/scene/scene.h"

namespace canvas::detail::a11y {

// The frame named title over the scene's shapes, placed as raster draws them.
Node sceneTree(const Scene& scene, const Raster& raster, const std::string& title);

}  // namespace canvas::detail::a11y
