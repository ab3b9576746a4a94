// Input reaches the game in order and is never lost.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "gfx/backend.h"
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

// A busy machine may run the game late: a press made once the screen's last
// picture is shown counts, whether the kit read it in a wait or only reads
// it at the first poll.
TEST_F(Input, APressMadeOnTheShownScreenBeforeItsFirstPollIsKept) {
  pressAt(1, 1);
  Text shown(100, 100, "shown");
  pressAt(2, 2);
  canvas::wait(0.5);
  pressAt(3, 3);
  canvas::screenReady();
  for (int expected = 2; expected <= 3; ++expected) EXPECT_EQ(next().xbutton.x, expected);
  XEvent e;
  EXPECT_FALSE(canvas::checkEvent(e));
}

// The desktop repeats only the key pressed last: after a screen is ready,
// repeats are of a key held from before until a key is pressed anew.
TEST_F(Input, RepeatsOfAKeyHeldFromBeforeTheScreenAreDroppedUntilAFreshPress) {
  struct heldcase {
    const char* what;
    std::vector<XEvent> pushed;
    std::vector<XEvent> taken;
  };
  using canvas::detail::keyEvent;
  using canvas::detail::namedKeyEvent;
  const XEvent enter = keyEvent(13), heldenter = keyEvent(13, true);
  const XEvent right = namedKeyEvent(canvas::KeyRight),
               heldright = namedKeyEvent(canvas::KeyRight, true, true);
  const XEvent shiftup = namedKeyEvent(canvas::KeyShiftUp),
               press = canvas::detail::pressEvent(7, 7);
  const heldcase cases[] = {
      {"repeats alone", {heldenter, heldenter, heldright}, {}},
      {"a fresh press and its repeats", {heldenter, right, heldright}, {right, heldright}},
      {"a press of the mouse is no key", {heldenter, press, heldenter}, {press}},
      {"Shift let go is no key pressed",
       {shiftup, heldright, enter, heldenter},
       {shiftup, enter, heldenter}},
  };
  auto same = [](const XEvent& a, const XEvent& b) {
    return a.type == b.type && a.xkey.ch == b.xkey.ch && a.xkey.key == b.xkey.key &&
           a.xkey.repeat == b.xkey.repeat && a.xbutton.x == b.xbutton.x;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    canvas::screenReady();
    for (const XEvent& e : c.pushed) {
      if (e.type == canvas::ButtonPress)
        pressAt(e.xbutton.x, e.xbutton.y);
      else if (e.xkey.key == canvas::KeyShiftUp)
        releaseShift();
      else if (e.xkey.key != canvas::NoKey)
        pressKey(e.xkey.key, e.xkey.repeat, e.xkey.shift);
      else
        typeKey(e.xkey.ch, e.xkey.repeat, e.xkey.shift);
    }
    canvas::wait(0.001);  // takes them into the queue
    std::vector<XEvent> taken;
    XEvent e;
    while (canvas::checkEvent(e)) taken.push_back(e);
    ASSERT_EQ(taken.size(), c.taken.size());
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_TRUE(same(taken[i], c.taken[i])) << i;
  }
}

TEST_F(Input, KeysCarryTheShiftHeld) {
  pressKey(canvas::KeyLeft, false, true);
  typeKey('a', true, true);
  XEvent e = next();
  EXPECT_TRUE(e.xkey.shift);
  EXPECT_FALSE(e.xkey.repeat);
  e = next();
  EXPECT_TRUE(e.xkey.shift);
  EXPECT_TRUE(e.xkey.repeat);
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

// The steady clock runs with the virtual time, and setting the calendar
// clock moves the calendar alone.
TEST_F(Input, TheSteadyClockIgnoresTheCalendarBeingSet) {
  std::time_t calendar = canvas::clockTime();
  double steady = canvas::steadyTime();
  canvas::wait(2);
  shiftWallClock(-60);
  EXPECT_EQ(canvas::clockTime(), calendar + 2 - 60);
  EXPECT_DOUBLE_EQ(canvas::steadyTime(), steady + 2);
  shiftWallClock(3600);
  advance(1);
  EXPECT_EQ(canvas::clockTime(), calendar + 3 - 60 + 3600);
  EXPECT_DOUBLE_EQ(canvas::steadyTime(), steady + 3);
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
