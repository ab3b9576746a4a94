// How long the window's empty poll may wait for input. Nothing on a screen
// changes without input except what the game derives from the wall clock,
// and the game reads that clock through the kit: so the kit notes each
// reading, and a poll waits no longer than the start of the second after
// the one read, when the game's next reading gives a new value. With no
// reading still to be outdated, only input can change the picture.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>

namespace canvas::detail {

class IdleDeadline {
 public:
  using WallClock = std::chrono::system_clock;
  static constexpr int kUntilInput = -1;

  void clockRead(std::time_t second) { readSecond_ = second; }
  // The wall clock's second now, noted as read.
  std::time_t readClock();
  // The milliseconds an empty poll may wait at now, or kUntilInput.
  int waitMs(WallClock::time_point now);

 private:
  std::optional<std::time_t> readSecond_;
};

}  // namespace canvas::detail
