#include "gfx/idle_deadline.h"

#include <algorithm>

namespace canvas::detail {

namespace {
// A wait that rounds its start down to a whole millisecond can end just
// before the second; one more millisecond spares a second wakeup.
constexpr int kSlackMs = 1;
// A second never lasts longer, even when the clock is set back between the
// reading and the poll.
constexpr int kLongestMs = 1000;
}  // namespace

int IdleDeadline::waitMs(WallClock::time_point now) {
  if (!readSecond_) return kUntilInput;
  auto nextSecond = WallClock::from_time_t(*readSecond_ + 1);
  if (now >= nextSecond) {
    readSecond_.reset();
    return 0;
  }
  auto left = std::chrono::ceil<std::chrono::milliseconds>(nextSecond - now).count();
  return static_cast<int>(std::min<long long>(left, kLongestMs)) + kSlackMs;
}

// The calendar second of the precise clock: std::time follows the kernel's
// tick and reads the old second for up to a tick after it ended, so a poll
// woken at the new second would find the game's clock unchanged.
std::time_t IdleDeadline::readClock() {
  std::time_t now =
      WallClock::to_time_t(std::chrono::floor<std::chrono::seconds>(WallClock::now()));
  clockRead(now);
  return now;
}

}  // namespace canvas::detail
