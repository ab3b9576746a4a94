/*
 * Keeps one held key and the time of its next repeat, which due moves on as it counts. key_ is set
 * only while the rate is above 0, so interval never divides by zero.
 */
#include "gfx/wayland/key_repeat.h"

namespace canvas::detail::wayland {

void KeyRepeat::setRate(int keysPerSecond, int delayMs) {
  rate_ = keysPerSecond > 0 ? keysPerSecond : 0;
  delay_ = std::chrono::milliseconds(delayMs > 0 ? delayMs : 0);
  if (rate_ == 0) stop();
}

void KeyRepeat::start(std::uint32_t key, Clock::time_point pressed) {
  if (rate_ == 0) {
    stop();
    return;
  }
  key_ = key;
  next_ = pressed + delay_;
}

void KeyRepeat::release(std::uint32_t key) {
  if (key_ == key) stop();
}

std::optional<KeyRepeat::Clock::time_point> KeyRepeat::next() const {
  if (!key_) return std::nullopt;
  return next_;
}

KeyRepeat::Clock::duration KeyRepeat::interval() const {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / rate_;
}

int KeyRepeat::due(Clock::time_point now) {
  if (!key_ || now < next_) return 0;
  Clock::duration step = interval();
  // At 25 a second a step is 40 ms: 90 ms past next_ gives 2 + 1 = 3, and next_ moves on 120 ms.
  auto count = (now - next_) / step + 1;
  if (count > kMaxBurst) {
    next_ = now + step;
    return kMaxBurst;
  }
  next_ += count * step;
  return static_cast<int>(count);
}

}  // namespace canvas::detail::wayland
