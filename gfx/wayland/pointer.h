// The pointer's events as the game's presses, releases and drags: the left
// button only, and only on the game's own surface.
#pragma once

#include <cstdint>
#include <functional>

#include "gfx/backend.h"
#include "gfx/placement.h"

namespace canvas::detail::wayland {

class PointerInput {
 public:
  using ToUnits = std::function<Point(double surfaceX, double surfaceY)>;
  using Emit = std::function<void(const XEvent&)>;

  PointerInput(ToUnits toUnits, Emit emit) : toUnits_(std::move(toUnits)), emit_(std::move(emit)) {}

  // The pointer came onto one of the client's surfaces: the game's own, or
  // one that is not (a decoration), whose events are not the game's.
  void enter(bool onWindow, double x, double y);
  void leave();
  // The pointer itself went (its seat did, or the seat lost it): a press
  // it held is taken back, and a drag it began dropped.
  void gone();
  void motion(double x, double y);
  // A button by its evdev code (BTN_LEFT and the rest).
  void button(std::uint32_t code, bool pressed);

 private:
  void send(XEvent (*event)(int, int));

  ToUnits toUnits_;
  Emit emit_;
  bool onWindow_ = false;
  bool leftHeld_ = false;
  double x_ = 0, y_ = 0;
};

}  // namespace canvas::detail::wayland
