// What the kit needs from the platform: show pixels, collect input, sleep,
// and tell the time. The window and the headless backend are the two kinds.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <string>

#include "gfx/canvas.h"
#include "gfx/scene/shape.h"

namespace canvas::detail {

// Input in arrival order. A drag to the point the last one reached is
// dropped: several device pixels make one unit, and the game follows every
// point a drag passes, so no other drag may be merged away.
class InputQueue {
 public:
  void push(const XEvent& event);
  bool pop(XEvent& event);
  bool empty() const { return events_.empty(); }
  void clear() {
    events_.clear();
    madeBeforeShown_ = 0;
  }
  // Notes that everything queued so far was made before the picture that
  // is about to be shown.
  void markShown() { madeBeforeShown_ = events_.size(); }
  // Drops what was made before the last picture shown, and keeps what came
  // after it, however late the game comes to read it.
  void dropMadeBeforeShown();

 private:
  std::deque<XEvent> events_;
  std::size_t madeBeforeShown_ = 0;
};

XEvent pressEvent(int x, int y);
XEvent releaseEvent(int x, int y);
XEvent dragEvent(int x, int y);
XEvent cancelEvent();
XEvent keyEvent(char ch, bool repeat = false, bool shift = false);
XEvent namedKeyEvent(int key, bool repeat = false, bool shift = false);

// The window is width by height units, the game's coordinates. The picture
// is drawn at a scale, in device pixels per unit, that the backend chooses
// from the desktop's setting and the window's size; presses reach the queue
// in units.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual void open(const std::string& title, int width, int height) = 0;
  // The scale the picture is to be drawn at now.
  virtual double scale() const = 0;
  // Called by the backend, from any call that collects input, when the
  // scale changes; the kit then draws everything again and attaches it.
  std::function<void(double scale)> rescaled;
  // The picture that the backend shows from now on, width by height device
  // pixels, shown whole now and whenever the platform asks for it again.
  virtual void attach(const std::uint32_t* pixels, int width, int height) = 0;
  // A window that keeps the picture only in its own buffers, so that it is
  // not held twice: the kit keeps none, and paints the picture's part within
  // a region (device pixels) into rows stride pixels apart from origin, the
  // picture's top left, giving back the part it changed.
  virtual bool keepsPicture() const { return false; }
  std::function<Rect(Rect region, std::uint32_t* origin, int stride)> paint;
  // For such a window, the part of the picture within region drawn, not yet
  // shown; what changed (the whole region while it cannot tell).
  virtual Rect drawFrame(Rect region) { return region; }
  // Shows the changed part of the picture for one display frame.
  virtual void present(const std::uint32_t* pixels, Rect changed, InputQueue& queue) = 0;
  // Moves pending input into the queue without blocking.
  virtual void pump(InputQueue& queue) = 0;
  // The idle poll: waits for input, but no longer than until the second
  // after the one that wallClock last gave has begun.
  virtual void idle(InputQueue& queue) = 0;
  // Sleeps while input keeps queueing.
  virtual void sleep(double seconds, InputQueue& queue) = 0;
  virtual std::time_t wallClock() = 0;
  // Seconds on a clock that never goes back, whatever is done to the wall
  // clock: for measuring how long something took.
  virtual double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace canvas::detail
