// The window's own controls that are no part of the game's screen: the
// buttons of the title bar the kit draws on Wayland, on the bus as push
// buttons after the screen's objects, as GTK's title bar buttons are. A
// screen reader's "click" on one does what the button does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gfx/a11y/tree.h"

namespace canvas::detail::a11y {

struct WindowControl {
  // Which control it is, the same while it stands, its name changing or
  // not (Maximise, then Restore); small, from 0.
  unsigned id = 0;
  std::string name;
  Box box;  // in window units; above the picture, so y is below 0
  std::function<void()> press;
};

// The controls the window shows now, none where it draws no title bar.
void setWindowControls(std::vector<WindowControl> controls);
// The frame's tree with the controls appended to its children.
void appendWindowControls(Node& frame);
// Presses the control that node key stands for; false for another node,
// or a control no longer shown.
bool pressWindowControl(std::uint64_t key);

}  // namespace canvas::detail::a11y
