// What the shapes of the canvas need of the kit that shows them: the scene
// they live in, where their pixels land, and the repaints their changes
// cause. The kit provides these, so that the shapes include nothing above
// the scene.
#pragma once

#include "gfx/scene/scene.h"
#include "gfx/scene/shape.h"

namespace canvas::detail {

// Ends the program when the window was never opened.
void requireOpen();

// The scene of the open canvas.
Scene& stageScene();
// Where the shape's pixels land, or an empty rectangle when it is hidden.
Rect footprint(const Shape& shape);
// Draws the shape into the background, beneath every shape, for good.
void imprint(const Shape& shape);

// Marks the region as changed and, unless held back, shows it.
void damage(Rect region);
// Where the shape's pixels land now, recorded in the scene for repaints.
Rect track(const Shape& shape);
void repaint(bool repaintP);

// A destroyed shape only marks where it stood: a screen's teardown removes
// hundreds of shapes, and showing each removal for a frame of its own would
// make leaving the screen an animation of seconds. The next repaint, poll
// or wait shows all of them at once, so no caller can see the gap.
void markRemoved(Rect region);
// Notes that the accessibility tree no longer matches the scene.
void sceneChanged();

}  // namespace canvas::detail
