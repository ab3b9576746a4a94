// Input reaches the game in order and is never lost.
#include <unistd.h>

#include <chrono>
#include <cmath>

#include "headless_fixture.h"

using namespace canvas::testing;

namespace {

class Input : public HeadlessCanvas {};

// Every event is queued before the first look, so a lost one fails the
// test after a while instead of hanging the suite.
XEvent next() {
  XEvent e{};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!canvas::checkEvent(e)) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "an event never arrived";
      return XEvent{};
    }
  }
  return e;
}

TEST_F(Input, EventsArriveInOrderWithTheirKinds) {
  pressAt(10, 20);
  dragTo(11, 21);
  dragTo(11, 21);  // nowhere new: dropped
  dragTo(12, 22);
  releaseAt(12, 22);
  typeKey('a');
  typeKey(13);
  XEvent e = next();
  EXPECT_TRUE(canvas::mouseButtonPressEvent(e));
  EXPECT_EQ(e.xbutton.x, 10);
  EXPECT_EQ(e.xbutton.y, 20);
  for (int x : {11, 12}) {
    e = next();
    EXPECT_EQ(e.type, canvas::MotionDrag);
    EXPECT_EQ(e.xbutton.x, x);
  }
  e = next();
  EXPECT_EQ(e.type, canvas::ButtonRelease);
  EXPECT_FALSE(canvas::mouseButtonPressEvent(e));
  e = next();
  EXPECT_TRUE(canvas::keyPressEvent(e));
  EXPECT_EQ(canvas::charFromEvent(e), 'a');
  EXPECT_EQ(canvas::charFromEvent(next()), 13);
}

TEST_F(Input, OnlyTheLeftButtonPresses) {
  pressAt(5, 5, 3);
  pressAt(6, 6, 2);
  pressAt(7, 7, 1);
  XEvent e = next();
  EXPECT_TRUE(canvas::mouseButtonPressEvent(e));
  EXPECT_EQ(e.xbutton.x, 7);
}

TEST_F(Input, ClicksDuringWaitsAndRepaintsAreKept) {
  pressAt(1, 1);
  canvas::wait(0.5);
  pressAt(2, 2);
  Text t(100, 100, "repaint");
  pressAt(3, 3);
  for (int expected = 1; expected <= 3; ++expected) EXPECT_EQ(next().xbutton.x, expected);
}

// What a screen's drawing leaves in the queue: a press before it began, one
// made while a shape was drawn, one while the screen waited.
void inputduringdrawing() {
  pressAt(1, 1);
  onFrame([] { pressAt(2, 2); });
  Text drawn(100, 100, "drawn");
  onFrame({});
  onIdle({});
  pressAt(3, 3);
  canvas::wait(0.5);
}

TEST_F(Input, AScreenReadyDropsWhatCameBeforeAndKeepsWhatFollows) {
  inputduringdrawing();
  canvas::screenReady();
  pressAt(4, 4);
  onFrame([] { pressAt(5, 5); });  // made while the live screen repaints
  Text live(200, 200, "live");
  onFrame({});
  pressAt(6, 6);
  canvas::wait(0.5);
  for (int expected = 4; expected <= 6; ++expected) EXPECT_EQ(next().xbutton.x, expected);
  XEvent e;
  EXPECT_FALSE(canvas::checkEvent(e));
}

TEST_F(Input, WithoutAScreenReadyNothingIsDropped) {
  inputduringdrawing();
  for (int expected = 1; expected <= 3; ++expected) EXPECT_EQ(next().xbutton.x, expected);
}

TEST_F(Input, AnEmptyPollReportsNoEventAndRunsTheIdleHook) {
  int calls = 0;
  onIdle([&] { ++calls; });
  XEvent e;
  EXPECT_FALSE(canvas::checkEvent(e));
  EXPECT_EQ(e.type, canvas::NoEvent);
  EXPECT_EQ(calls, 1);
}

TEST_F(Input, InputPushedByTheIdleHookIsTakenInTheSamePoll) {
  onIdle([] { pressAt(9, 9); });
  XEvent e;
  ASSERT_TRUE(canvas::checkEvent(e));
  EXPECT_EQ(e.xbutton.x, 9);
}

TEST_F(Input, APollThatCanNeverBeAnsweredFailsTheTest) {
  setStuckAfter(1);
  XEvent e;
  EXPECT_THROW(for (;;) canvas::checkEvent(e), Stuck);
}

TEST_F(Input, WaitsAndTheClockFollowTheVirtualTime) {
  std::time_t start = canvas::clockTime();
  canvas::wait(2.5);
  EXPECT_EQ(canvas::clockTime(), start + 2);
  canvas::wait(0.5);
  EXPECT_EQ(canvas::clockTime(), start + 3);
}

TEST_F(Input, AWaitWithoutAFiniteLengthIsNoWaitAndAHugeOneLastsADay) {
  for (double none : {-1.0, -HUGE_VAL, HUGE_VAL, std::nan("")}) {
    double before = elapsed();
    canvas::wait(none);
    EXPECT_EQ(elapsed(), before) << none;
  }
  double before = elapsed();
  canvas::wait(1e300);
  EXPECT_EQ(elapsed() - before, 24 * 60 * 60);
}

TEST_F(Input, ClosingTheWindowEndsTheProgramWithStatusZero) {
  EXPECT_EXIT(
      {
        closeWindow();
        XEvent e;
        canvas::checkEvent(e);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
