// What the kit needs from the platform: show pixels, collect input, sleep,
// and tell the time. The window and the headless backend are the two kinds.
#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <string>

#include "gfx/canvas.h"
#include "gfx/shape.h"

namespace canvas::detail {

// Input in arrival order. Consecutive drags are merged, since only the last
// position of a drag matters and a long drag must not flood the queue.
class InputQueue {
 public:
  void push(const XEvent& event);
  bool pop(XEvent& event);
  bool empty() const { return events_.empty(); }
  void clear() { events_.clear(); }

 private:
  std::deque<XEvent> events_;
};

XEvent pressEvent(int x, int y);
XEvent releaseEvent(int x, int y);
XEvent dragEvent(int x, int y);
XEvent keyEvent(char ch);

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void open(const std::string& title, int width, int height) = 0;
  // The picture that the backend shows from now on, when the platform asks
  // for it again (an expose) as well as on present.
  virtual void attach(const std::uint32_t* pixels) = 0;
  // Shows the changed part of the picture for one display frame.
  virtual void present(const std::uint32_t* pixels, int width, Rect changed, InputQueue& queue) = 0;
  // Moves pending input into the queue without blocking.
  virtual void pump(InputQueue& queue) = 0;
  // Waits up to a millisecond for input: the idle poll.
  virtual void idle(InputQueue& queue) = 0;
  // Sleeps while input keeps queueing.
  virtual void sleep(double seconds, InputQueue& queue) = 0;
  virtual std::time_t wallClock() = 0;
};

}  // namespace canvas::detail
