// When a held key is sent again: the compositor gives the rate and the
// delay, and the client keeps the time itself.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace canvas::detail::wayland {

class KeyRepeat {
 public:
  using Clock = std::chrono::steady_clock;

  // Keys a second, and the wait before the first repeat; a rate of 0 ends
  // every repeat. Before the compositor says, 25 a second after 600 ms.
  void setRate(int keysPerSecond, int delayMs);
  // The key that went down at pressed repeats from now on, in place of any
  // other.
  void start(std::uint32_t key, Clock::time_point pressed);
  void stop() { key_.reset(); }
  // A key let go ends its own repeat only.
  void release(std::uint32_t key);

  std::optional<std::uint32_t> key() const { return key_; }
  std::optional<Clock::time_point> next() const;
  // How many repeats are due by now. After a stall only a few are: the rest
  // are skipped, so that a late wakeup does not send a burst of keys.
  int due(Clock::time_point now);

  static constexpr int kMaxBurst = 4;

 private:
  Clock::duration interval() const;

  int rate_ = 25;
  std::chrono::milliseconds delay_{600};
  std::optional<std::uint32_t> key_;
  Clock::time_point next_;
};

}  // namespace canvas::detail::wayland
