// The one kit instance behind the canvas functions and the shapes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/a11y/access.h"
#include "gfx/backend.h"
#include "gfx/raster/raster.h"
#include "gfx/scene/scene.h"
#include "gfx/scene/stage.h"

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
  // What the game asked to be said since the tree last spoke, in order;
  // kept only where someone listens (a bus, or the headless kit's tests).
  std::vector<std::string> announcements;
  // The game polls with nothing queued: what the screen shows is what it
  // means to show, between its steps.
  bool idling = false;
  // The game took input since the last picture was shown.
  bool inputTaken = false;
  // A repaint was put off for the input queued behind it.
  bool deferred = false;
};

// The shapes' own needs of the kit are in gfx/scene/stage.h.
Kit& kit();

// Draws the whole picture again at a new scale and shows it.
void rescale(double scale);
// Whether a polled event is a repeat of a key held down since before the
// screen was ready, which acts on no screen; notes a key pressed anew.
bool heldFromBefore(const XEvent& event);
void showRemovals();
// Shows a repaint put off while input was queued, once the game is to wait.
void showDeferred();
// What the accessibility bus is handed of the kit.
a11y::Host accessibilityHost();

}  // namespace canvas::detail
