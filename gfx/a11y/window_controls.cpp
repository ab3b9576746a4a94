#include "gfx/a11y/window_controls.h"

#include <cstdint>

#include "gfx/scene/stage.h"

namespace canvas::detail::a11y {
namespace {

// Below the keys of the tree's own nodes, far above any shape's serial.
constexpr std::uint64_t kFirstControlKey = kFrameKey - 16;

std::vector<WindowControl>& controls() {
  static std::vector<WindowControl> shown;
  return shown;
}

bool sameBox(const Box& a, const Box& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameControls(const std::vector<WindowControl>& a, const std::vector<WindowControl>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id || a[i].name != b[i].name || !sameBox(a[i].box, b[i].box)) return false;
  }
  return true;
}

}  // namespace

void setWindowControls(std::vector<WindowControl> fresh) {
  bool changed = !sameControls(controls(), fresh);
  controls() = std::move(fresh);
  // The tree is built again before the next poll.
  if (changed) sceneChanged();
}

void appendWindowControls(Node& frame) {
  for (const WindowControl& control : controls()) {
    Node button;
    button.role = NodeRole::PushButton;
    button.key = kFirstControlKey - control.id;
    button.name = control.name;
    button.box = control.box;
    frame.children.push_back(std::move(button));
  }
}

bool pressWindowControl(std::uint64_t key) {
  for (const WindowControl& control : controls()) {
    if (kFirstControlKey - control.id != key) continue;
    // A copy: pressing may change the controls.
    std::function<void()> press = control.press;
    if (press) press();
    return true;
  }
  return false;
}

}  // namespace canvas::detail::a11y
