// What both windows share over the backend interface: a shown picture is
// held for one display frame, so that a run of repaints is seen as an
// animation while input keeps queueing; waits are on the steady clock; the
// wall clock is read through the idle poll's deadline.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

#include "gfx/backend.h"
#include "gfx/idle_deadline.h"

namespace canvas::detail {

class PacedWindow : public Backend {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kFrame = std::chrono::microseconds(16'667);

  void present(const std::uint32_t* pixels, Rect changed, InputQueue& queue) final;
  void sleep(double seconds, InputQueue& queue) final;
  std::time_t wallClock() final { return idleDeadline_.readClock(); }

 protected:
  // Shows the changed part of the picture; false when none of it could go
  // out, and then nothing is held.
  virtual bool showFrame(const std::uint32_t* pixels, Rect changed) = 0;
  // Holds the frame shown at shownAt: a frame's time from then. A slow way
  // to the screen counts toward the frame.
  virtual void holdFrame(Clock::time_point shownAt, InputQueue& queue) {
    waitUntil(shownAt + kFrame, queue);
  }
  // Collects input into the queue until the deadline.
  virtual void waitUntil(Clock::time_point deadline, InputQueue& queue) = 0;
  // How long the idle poll may wait now (IdleDeadline::kUntilInput: for input).
  int idleWaitMs() { return idleDeadline_.waitMs(IdleDeadline::WallClock::now()); }

 private:
  IdleDeadline idleDeadline_;
};

}  // namespace canvas::detail
