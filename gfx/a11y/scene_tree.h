// The accessibility tree of the kit's scene as it stands.
#pragma once

#include "gfx/a11y/tree.h"

namespace canvas::detail::a11y {

Node sceneTree();

}  // namespace canvas::detail::a11y
