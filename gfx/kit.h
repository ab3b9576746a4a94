// The one kit instance behind the canvas functions and the shapes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gfx/a11y/access.h"
#include "gfx/backend.h"
#include "gfx/raster/raster.h"
#include "gfx/scene/scene.h"

namespace canvas::detail {

// Only named here: the headless backend is in the testing library, and the
// game's own code must not see it, or the compiler guesses calls into it.
class HeadlessBackend;

struct Kit {
  std::unique_ptr<Backend> backend;
  HeadlessBackend* headless = nullptr;  // the backend, when it is the headless one
  bool opened = false;
  std::string title;
  std::optional<Raster> raster;
  Scene scene;
  InputQueue input;
  int frameDepth = 0;
  Rect damage;   // changed since the last repaint
  Rect removed;  // left by destroyed shapes, not yet shown
  // Repeats are of a key held since before the screen was ready, until a
  // key is pressed anew.
  bool heldFromBefore = false;
  // The scene changed since the accessibility tree was last built from it.
  bool sceneChanged = true;
  // The game polls with nothing queued: what the screen shows is what it
  // means to show, between its steps.
  bool idling = false;
  // The game took input since the last picture was shown.
  bool inputTaken = false;
  // A repaint was put off for the input queued behind it.
  bool deferred = false;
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

// A destroyed shape only marks where it stood: a screen's teardown removes
// hundreds of shapes, and showing each removal for a frame of its own would
// make leaving the screen an animation of seconds. The next repaint, poll
// or wait shows all of them at once, so no caller can see the gap.
void markRemoved(Rect region);
// Whether a polled event is a repeat of a key held down since before the
// screen was ready, which acts on no screen; notes a key pressed anew.
bool heldFromBefore(const XEvent& event);
void showRemovals();
// Shows a repaint put off while input was queued, once the game is to wait.
void showDeferred();
// What the accessibility bus is handed of the kit.
a11y::Host accessibilityHost();
// Notes that the accessibility tree no longer matches the scene.
inline void sceneChanged() { kit().sceneChanged = true; }

}  // namespace canvas::detail
