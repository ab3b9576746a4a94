#include "gfx/wayland/touch.h"

#include <cstdint>

namespace canvas::detail::wayland {

// A point's id is down once at a time: a down with the driving one's id
// follows an up that was not sent here, and drives in its place.
void TouchInput::down(std::int32_t id, const wl_surface* surface, double x, double y,
                      std::uint32_t serial, std::uint32_t time) {
  if (driving_ && *driving_ != id) return;
  driving_ = id;
  x_ = x;
  y_ = y;
  if (surface && surface == window_) {
    on_ = On::Window;
    send(pressEvent);
  } else if (frame_ && frame_->owns(surface)) {
    on_ = On::Frame;
    if (!frame_->touchDown(surface, x, y, serial, time)) driving_.reset();
  } else {
    on_ = On::Elsewhere;
  }
}

void TouchInput::motion(std::int32_t id, double x, double y) {
  if (driving_ != id) return;
  x_ = x;
  y_ = y;
  if (on_ == On::Window) send(dragEvent);
  if (on_ == On::Frame && !frame_->touchMotion(x, y)) driving_.reset();
}

void TouchInput::up(std::int32_t id, std::uint32_t time) {
  if (driving_ != id) return;
  driving_.reset();
  if (on_ == On::Window) send(releaseEvent);
  if (on_ == On::Frame) frame_->touchUp(time);
}

void TouchInput::cancel() {
  if (!driving_) return;
  driving_.reset();
  if (on_ == On::Window) emit_(cancelEvent());
  if (on_ == On::Frame) frame_->touchCancel();
}

void TouchInput::send(XEvent (*event)(int, int)) {
  Point at = toUnits_(x_, y_);
  emit_(event(at.x, at.y));
}

}  // namespace canvas::detail::wayland
