// The one kit instance behind the canvas functions and the shapes.
#pragma once

#include <memory>
#include <optional>

#include "gfx/backend.h"
#include "gfx/headless_backend.h"
#include "gfx/raster.h"
#include "gfx/scene.h"

namespace canvas::detail {

struct Kit {
  std::unique_ptr<Backend> backend;
  HeadlessBackend* headless = nullptr;  // the backend, when it is the headless one
  bool opened = false;
  std::optional<Raster> raster;
  Scene scene;
  InputQueue input;
  int frameDepth = 0;
  Rect damage;  // changed since the last repaint
};

Kit& kit();

// Ends the program when the window was never opened.
void requireOpen();

// Marks the region as changed and, unless held back, shows it.
void damage(Rect region);
// Where the shape's pixels land now, recorded in the scene for repaints.
Rect track(const Shape& shape);
// Draws the whole picture again at a new scale and shows it.
void rescale(double scale);
void repaint(bool repaintP);

}  // namespace canvas::detail
