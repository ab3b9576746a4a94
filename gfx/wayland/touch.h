// A Wayland seat's touch as the game's presses, drags and releases, the
// same as the left button's: one touch point at a time drives, and the
// others that come while it is down are ignored. A touch on the frame's
// surfaces goes to the frame, until the frame hands it to the compositor's
// move or resize; one the compositor cancels is dropped, with a drag it
// began.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "gfx/backend.h"
#include "gfx/placement.h"
#include "gfx/wayland/seat.h"

struct wl_surface;

namespace canvas::detail::wayland {

class TouchInput {
 public:
  using ToUnits = std::function<Point(double surfaceX, double surfaceY)>;
  using Emit = std::function<void(const XEvent&)>;

  // window is the game's own surface; frame, if any, takes touches on its own.
  TouchInput(const wl_surface* window, FramePointer* frame, ToUnits toUnits, Emit emit)
      : window_(window), frame_(frame), toUnits_(std::move(toUnits)), emit_(std::move(emit)) {}

  // Points in the surface coordinates of the surface the touch went down on.
  void down(std::int32_t id, const wl_surface* surface, double x, double y, std::uint32_t serial,
            std::uint32_t time);
  void motion(std::int32_t id, double x, double y);
  void up(std::int32_t id, std::uint32_t time);
  // Every touch point is taken back by the compositor, or the touch went.
  void cancel();

 private:
  enum class On { Window, Frame, Elsewhere };
  void send(XEvent (*event)(int, int));

  const wl_surface* window_;
  FramePointer* frame_;
  ToUnits toUnits_;
  Emit emit_;
  std::optional<std::int32_t> driving_;  // the touch point that drives
  On on_ = On::Elsewhere;
  double x_ = 0, y_ = 0;
};

}  // namespace canvas::detail::wayland
