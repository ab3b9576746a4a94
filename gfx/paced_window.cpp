/*
 * Times a frame from before it is sent, and turns sleeps into steady-clock deadlines.
 */
#include "gfx/paced_window.h"

namespace canvas::detail {

void PacedWindow::present(const std::uint32_t* pixels, Rect changed, InputQueue& queue) {
  auto shownAt = Clock::now();
  if (showFrame(pixels, changed)) holdFrame(shownAt, queue);
}

void PacedWindow::sleep(double seconds, InputQueue& queue) {
  // Rounds to the nearest millisecond: 0.0166 seconds becomes 17.
  auto duration = std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
  waitUntil(Clock::now() + duration, queue);
}

}  // namespace canvas::detail
