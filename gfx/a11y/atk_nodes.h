// The ATK objects that stand for the tree's nodes on the accessibility bus:
// one GObject type per kind of node, each with the ATK interfaces that kind
// needs. The objects hold a copy of their node; the mirror updates them.
#pragma once

#include <atk/atk.h>

#include <functional>
#include <optional>
#include <vector>

#include "gfx/a11y/tree.h"
#include "gfx/placement.h"

namespace canvas::detail::a11y {

struct NodeState {
  Node node;                         // without its children, which are below
  std::vector<AtkObject*> children;  // held by this object
  bool defunct = false;
};

// A new object for the node, with no children yet, under parent.
AtkObject* makeAtkNode(const Node& node, AtkObject* parent);
NodeState& stateOf(AtkObject* object);
// Whether the object is one of the mirror's (and so has a NodeState).
bool isAtkNode(AtkObject* object);

// The application: the root that the bridge hands to screen readers, with
// the frame as its one child, once there is one.
AtkObject* makeAtkApplication(const char* name);
void setApplicationFrame(AtkObject* application, AtkObject* frame);

// How big a window unit is on screen, for the objects' extents.
void setUnitScale(double scale);
// Where the window's picture is on the screen, in device pixels, for the
// extents asked in the screen's coordinates; none where the window cannot
// tell (Wayland's), and those are then the window's.
void setScreenOrigin(std::function<std::optional<Point>()> origin);
// What a screen reader's "click" on a push button does: a left press and
// release at the window point.
void setClickHandler(std::function<void(double x, double y)> click);

}  // namespace canvas::detail::a11y
