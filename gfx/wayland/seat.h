// A Wayland seat's pointer, touch and keyboard as the kit's input records:
// the left button's and the touch's presses, releases and drags in the
// game's units, and keys
// through xkbcommon with the compositor's keymap, compose sequences and a
// repeat timed here from the compositor's rate and delay.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "gfx/backend.h"
#include "gfx/placement.h"

struct wl_compositor;
struct wl_seat;
struct wl_shm;
struct wl_surface;

namespace canvas::detail::wayland {

// The window's frame, drawn by the kit around the game's surface: the
// pointer's and the touch's events on the frame's own surfaces are its to
// handle. Times are the events' own, in milliseconds.
class FramePointer {
 public:
  virtual ~FramePointer() = default;
  virtual bool owns(const wl_surface* surface) const = 0;
  // The pointer at a point of one of them; the cursor's name there.
  virtual const char* pointerAt(const wl_surface* surface, double x, double y) = 0;
  virtual void pointerLeft() = 0;
  // A button by its evdev code, with the serial a move or resize needs.
  virtual void button(std::uint32_t code, bool pressed, std::uint32_t serial,
                      std::uint32_t time) = 0;
  // The touch point that drives, down on one of them, moved, lifted or
  // taken back by the compositor. Down and motion say false once the frame
  // has handed the touch to the compositor (a move or resize), which then
  // keeps its events, up included, to itself.
  virtual bool touchDown(const wl_surface* surface, double x, double y, std::uint32_t serial,
                         std::uint32_t time) = 0;
  virtual bool touchMotion(double x, double y) = 0;
  virtual void touchUp(std::uint32_t time) = 0;
  virtual void touchCancel() = 0;
};

class Seat {
 public:
  using Clock = std::chrono::steady_clock;
  // Where a point of the window's surface, in surface coordinates, lands in
  // the game's units.
  using ToUnits = std::function<Point(double surfaceX, double surfaceY)>;
  using Emit = std::function<void(const XEvent&)>;

  struct Context {
    wl_compositor* compositor = nullptr;  // for the pointer image's surface
    wl_shm* shm = nullptr;                // for the cursor theme's buffers
    // The game's own surface. Pointer events on any other are not the
    // game's: those on the frame's go to the frame.
    wl_surface* window = nullptr;
    FramePointer* frame = nullptr;
    ToUnits toUnits;
    Emit emit;
    std::function<void(const KeyStroke&)> strokes;  // each key, for a screen reader
  };

  // Follows the capabilities of the seat the backend bound, which stays the
  // backend's to destroy, after this. Made before the seat's events are
  // next dispatched, it hears the first of them, which tell the devices
  // there at start from those that come later.
  Seat(wl_seat* seat, Context context);
  ~Seat();
  Seat(const Seat&) = delete;
  Seat& operator=(const Seat&) = delete;

  // The pointer image's buffer scale: the window's scale, rounded up.
  void setCursorScale(int scale);
  // Whether the window is the active one, as its configures say. Keys held
  // at an enter are the window's own only on a keyboard that came while it
  // was active; a key held in another window is not pressed here.
  void setActive(bool active);
  // When the held key repeats next; nothing while no key repeats.
  std::optional<Clock::time_point> nextRepeat() const;
  // Emits every repeat due by now.
  void repeat(Clock::time_point now);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace canvas::detail::wayland
