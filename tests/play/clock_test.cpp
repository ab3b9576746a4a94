// The two-minute clock: shown in steps of ten seconds, Hurry for the last ten,
// Time's up once at zero, all from the calendar clock.
#include <cmath>

#include "play/game.h"
#include "play_fixture.h"

using namespace canvas::testing;

namespace {

struct clockface {
  std::string caption;
  std::string number;  // empty when hidden
  double numberx = 0;
  bool operator==(const clockface&) const = default;
};

const std::string running = "seconds left!";
const std::string hurry = "Hurry! Only 10 seconds left!";
const std::string timesup = "Time's up! Click on Submit Solution to continue.";

clockface shown() {
  clockface face;
  for (const auto& t : visibleTexts()) {
    if (t.y != 450) continue;
    if (t.x == 190)
      face.caption = t.text;
    else {
      face.number = t.text;
      face.numberx = t.x;
    }
  }
  return face;
}

class Clock : public PlayScreen {
 protected:
  // Starts on a whole second, so that the repaints of the start do not carry
  // the calendar clock into the next second.
  void startonwholesecond(gameclock& clock) {
    advance(std::ceil(elapsed()) - elapsed());
    startclock(clock);
  }
};

struct moment {
  double after;  // seconds since the start
  int tleft;
  clockface face;
  bool flag;
};

const moment moments[] = {
    {0, 120, {running, "120", 130}, true},
    {1, 119, {running, "120", 130}, true},
    {9, 111, {running, "120", 130}, true},
    {10, 110, {running, "110", 130}, true},
    {11, 109, {running, "110", 130}, true},
    {37, 83, {running, "90", 130}, true},
    {100, 20, {running, "20", 130}, true},
    {109, 11, {running, "20", 130}, true},
    {110, 10, {hurry, ""}, true},
    {115, 5, {hurry, ""}, true},
    {119, 1, {hurry, ""}, true},
    {120, 0, {timesup, ""}, false},
    {500, 0, {timesup, ""}, false},
};

TEST_F(Clock, ShowsTheTimeLeftInStepsOfTen) {
  for (const auto& m : moments) {
    SCOPED_TRACE(testing::Message() << m.after << " s after the start");
    gameclock clock;
    startonwholesecond(clock);
    tickclock(clock);
    advance(m.after);
    tickclock(clock);
    EXPECT_EQ(clock.tleft, m.tleft);
    EXPECT_EQ(shown(), m.face);
    EXPECT_EQ(clock.flag, m.flag);
  }
}

TEST_F(Clock, StartsAt120BesideTheCaption) {
  gameclock clock;
  startclock(clock);
  EXPECT_EQ(shown(), (clockface{running, "120", 120}));
  EXPECT_TRUE(clock.flag);
}

// Second by second the window changes only at the ten-second steps, and the
// Time's up caption comes once.
TEST_F(Clock, ChangesOnlyAtItsSteps) {
  gameclock clock;
  startonwholesecond(clock);
  std::vector<std::pair<int, clockface>> changes;
  for (int second = 0; second <= 130; ++second) {
    int frames = framesShown();
    for (int pass = 0; pass < 50; ++pass) tickclock(clock);
    if (framesShown() != frames) changes.emplace_back(second, shown());
    advance(1);
  }
  std::vector<std::pair<int, clockface>> expected;
  for (int second = 0; second <= 100; second += 10)
    expected.emplace_back(second, clockface{running, std::to_string(120 - second), 130});
  expected.emplace_back(110, clockface{hurry, ""});
  expected.emplace_back(120, clockface{timesup, ""});
  EXPECT_EQ(changes, expected);
  EXPECT_FALSE(clock.flag);
  EXPECT_EQ(clock.tleft, 0);
}

TEST_F(Clock, CountsWallTimeNotPasses) {
  gameclock clock;
  startonwholesecond(clock);
  for (int pass = 0; pass < 100000; ++pass) tickclock(clock);
  EXPECT_EQ(clock.tleft, 120);
  advance(10);
  tickclock(clock);
  EXPECT_EQ(clock.tleft, 110);
  EXPECT_EQ(shown().number, "110");
}

// The calendar clock set back or forward during play, by a player or a time
// service, neither gives time nor takes it, and the time left never grows.
// Set by whole seconds, the time left is as if nothing had been set, at
// every moment. Only a setting by part of a second, or one made on the very
// instant that a second begins, moves the ticks of the calendar against the
// steady clock; the count then keeps within a second of the untouched one.
struct setting {
  const char* what;
  double startphase;  // how far into its second the calendar is at the start
  double at;          // seconds after the start
  double by;          // the calendar set forward, or back when negative
  int slack;          // seconds by which the time left may differ
};

const setting settings[] = {
    {"back a minute", 0, 30, -60, 0},
    {"back a minute mid-second", 0.7, 30.4, -60, 0},
    {"forward a minute", 0, 30, 60, 0},
    {"forward a minute mid-second", 0.3, 30.8, 60, 0},
    {"back a day", 0.5, 5.7, -86400, 0},
    {"forward in the last seconds", 0.2, 112.3, 30, 0},
    {"back in the last seconds", 0, 115, -30, 0},
    {"back before the start", 0, 0.5, -120, 0},
    {"back as a second begins", 0.5, 5.5, -60, 1},
    {"back by half a second", 0.4, 20.2, -0.5, 1},
    {"forward by half a second", 0.4, 20.2, 0.5, 1},
};

TEST_F(Clock, TheCalendarSetDuringPlayNeitherGivesNorTakesTime) {
  for (const auto& c : settings) {
    SCOPED_TRACE(c.what);
    std::vector<int> untouched, set;
    for (bool setclock : {false, true}) {
      auto& seen = setclock ? set : untouched;
      gameclock clock;
      advance(std::ceil(elapsed()) - elapsed() + c.startphase);
      startclock(clock);
      double start = elapsed();
      bool done = false;
      for (int tenth = 0; tenth <= 1250; ++tenth) {
        double now = start + tenth / 10.0;
        if (setclock && !done && now >= start + c.at) {
          advance(start + c.at - elapsed());
          shiftWallClock(c.by);
          done = true;
        }
        advance(now - elapsed());
        tickclock(clock);
        seen.push_back(clock.tleft);
      }
      if (setclock) shiftWallClock(-c.by);
    }
    ASSERT_EQ(set.size(), untouched.size());
    for (std::size_t i = 0; i < set.size(); ++i) {
      if (i > 0) {
        ASSERT_LE(set[i], set[i - 1]) << "grew at " << i / 10.0 << " s";
      }
      ASSERT_LE(std::abs(set[i] - untouched[i]), c.slack) << "at " << i / 10.0 << " s";
    }
    EXPECT_EQ(set.back(), 0);
  }
}

TEST_F(Clock, StoppedClockKeepsItsTime) {
  gameclock clock;
  startonwholesecond(clock);
  advance(37);
  tickclock(clock);
  clock.flag = false;
  advance(50);
  tickclock(clock);
  EXPECT_EQ(clock.tleft, 83);
}

}  // namespace
