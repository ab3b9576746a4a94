// A backend without a window, for tests: a virtual clock, input pushed by
// the test, and the shown picture kept for inspection.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gfx/backend.h"

namespace canvas::detail {

class HeadlessBackend : public Backend {
 public:
  static constexpr std::time_t kEpoch = 1'700'000'000;  // a fixed calendar start

  explicit HeadlessBackend(double initialScale = 1) : pictureScale(initialScale) {}
  void open(const std::string& title, int width, int height) override;
  double scale() const override { return pictureScale; }
  void attach(const std::uint32_t*, int, int) override {}
  void present(const std::uint32_t* pixels, Rect changed, InputQueue& queue) override;
  void pump(InputQueue& queue) override;
  void idle(InputQueue& queue) override;
  void sleep(double seconds, InputQueue& queue) override;
  std::time_t wallClock() override;
  double steadySeconds() override { return elapsed; }

  void push(const XEvent& event);
  void requestClose() { closeRequested_ = true; }

  double pictureScale;
  std::string title;
  int width = 0, height = 0;
  double elapsed = 0;    // virtual seconds
  double wallShift = 0;  // how far the calendar clock was set away from elapsed
  double stuckAfter = 600;
  int framesShown = 0;
  std::function<void()> idleHook;
  std::function<void()> frameHook;

 private:
  std::vector<XEvent> pending_;
  double lastInputAt_ = 0;
  bool closeRequested_ = false;
  bool inHook_ = false;
  bool inFrameHook_ = false;
};

}  // namespace canvas::detail
