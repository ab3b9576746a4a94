/*
 * Runs the kit on a virtual clock: a present adds a sixtieth of a second, an idle poll a
 * millisecond. Pushed events gather in pending_ until present, idle or sleep pumps them into the
 * caller's queue. Hooks run before that pump, so what a hook pushes is readable when the call
 * returns.
 */
#include "gfx/headless/headless_backend.h"

#include <cmath>
#include <cstdlib>

#include "gfx/headless/stuck.h"

namespace canvas::detail {

void HeadlessBackend::open(const std::string& windowTitle, int w, int h) {
  title = windowTitle;
  width = w;
  height = h;
}

void HeadlessBackend::present(const std::uint32_t*, Rect, InputQueue& queue) {
  ++framesShown;
  elapsed += 1.0 / 60;
  if (frameHook && !inFrameHook_) {
    inFrameHook_ = true;
    frameHook();
    inFrameHook_ = false;
  }
  pump(queue);
}

void HeadlessBackend::pump(InputQueue& queue) {
  if (closeRequested_) std::exit(0);
  for (const XEvent& event : pending_) queue.push(event);
  pending_.clear();
}

void HeadlessBackend::idle(InputQueue& queue) {
  elapsed += 0.001;
  if (idleHook && !inHook_) {
    inHook_ = true;
    idleHook();
    inHook_ = false;
  }
  pump(queue);
  // With the default stuckAfter of 600, idle polls alone get here after some 600,000 of them; a
  // push starts the count again.
  if (queue.empty() && elapsed - lastInputAt_ > stuckAfter) {
    throw canvas::testing::Stuck("the game waited for input that no test step gives");
  }
}

void HeadlessBackend::sleep(double seconds, InputQueue& queue) {
  // Whole milliseconds, as the window's sleep has.
  elapsed += std::round(seconds * 1000) / 1000;
  pump(queue);
}

std::time_t HeadlessBackend::wallClock() {
  return kEpoch + static_cast<std::time_t>(std::floor(elapsed + wallShift));
}

void HeadlessBackend::push(const XEvent& event) {
  pending_.push_back(event);
  lastInputAt_ = elapsed;
}

}  // namespace canvas::detail
