// Puts the kit on the desktop's accessibility bus, through ATK and its
// D-Bus bridge, when one runs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gfx/a11y/tree.h"
#include "gfx/backend.h"

namespace canvas::detail::a11y {

// What the bus needs of the kit, which it reaches through these alone.
struct Host {
  // Where keys come in, to be handed to a screen reader first, and where
  // a screen reader's clicks go.
  InputQueue* input = nullptr;
  // The screen's tree, when the scene changed since it was last taken and
  // no frame is open: a frame's changes are shown together, and the tree
  // shows them together too. None either while keys are queued or await a
  // screen reader's answer, or their picture is put off: a run of keys
  // changes the tree once, after its last, and a reader busy saying each
  // step would answer each next key only after it.
  std::function<std::optional<Node>()> changedTree;
  // The next changedTree gives the tree whatever changed, for objects new
  // to a bus.
  std::function<void()> showTreeAgain;
  // Device pixels per window unit now.
  std::function<double()> scale;
  // The game polls with nothing queued: what the screen shows is what it
  // means to show, between its steps.
  std::function<bool()> idling;
  // What the game asked to be said since last taken, in order.
  std::function<std::vector<std::string>()> takeAnnouncements;
  // Where the picture's top left is on the screen, in device pixels, where
  // the window can tell.
  std::function<std::optional<Point>()> screenOrigin;
};

// Called once the window is open. Connects to nothing, and prints nothing,
// where no accessibility bus runs.
void connect(const std::string& title, Host host);

}  // namespace canvas::detail::a11y
