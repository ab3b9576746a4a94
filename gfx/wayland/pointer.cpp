#include "gfx/wayland/pointer.h"

#include <linux/input-event-codes.h>

namespace canvas::detail::wayland {

void PointerInput::enter(bool onWindow, double x, double y) {
  onWindow_ = onWindow;
  leftHeld_ = false;
  x_ = x;
  y_ = y;
}

// The button's release goes wherever the pointer is now, so a drag can not
// go on after the pointer comes back.
void PointerInput::leave() {
  onWindow_ = false;
  leftHeld_ = false;
}

void PointerInput::gone() {
  if (onWindow_ && leftHeld_) emit_(cancelEvent());
  leave();
}

void PointerInput::motion(double x, double y) {
  x_ = x;
  y_ = y;
  if (onWindow_ && leftHeld_) send(dragEvent);
}

// Button events carry no place: they happen where the last motion left
// the pointer.
void PointerInput::button(std::uint32_t code, bool pressed) {
  if (!onWindow_ || code != BTN_LEFT || pressed == leftHeld_) return;
  leftHeld_ = pressed;
  send(pressed ? pressEvent : releaseEvent);
}

void PointerInput::send(XEvent (*event)(int, int)) {
  Point at = toUnits_(x_, y_);
  emit_(event(at.x, at.y));
}

}  // namespace canvas::detail::wayland
