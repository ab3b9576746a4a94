// How long the window's empty poll may wait: until input, or until the
// second after the game's last clock reading has begun.
#include "gfx/idle_deadline.h"

#include <gtest/gtest.h>

namespace {

using canvas::detail::IdleDeadline;
using WallClock = IdleDeadline::WallClock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr std::time_t kRead = 1'700'000'000;
// One frame of a 60 Hz display.
constexpr auto kFrame = std::chrono::duration_cast<microseconds>(std::chrono::seconds(1)) / 60;

WallClock::time_point at(microseconds sinceRead) {
  return WallClock::from_time_t(kRead) + sinceRead;
}

TEST(IdleDeadline, WithoutAClockReadingOnlyInputEndsTheWait) {
  IdleDeadline deadline;
  EXPECT_EQ(deadline.waitMs(at(milliseconds(300))), IdleDeadline::kUntilInput);
}

// What a player sees of a poll woken at the end of its wait: the new second
// is shown within a frame of its start, and the poll does not wake before
// it, which would take a second wakeup to show it.
void expectWakesOnceInTheNextSecond(const IdleDeadline& source, microseconds now,
                                    std::time_t nextSecond) {
  IdleDeadline deadline = source;
  int waitMs = deadline.waitMs(at(now));
  ASSERT_NE(waitMs, IdleDeadline::kUntilInput);
  auto wakes = at(now) + milliseconds(waitMs);
  auto begins = WallClock::from_time_t(nextSecond);
  EXPECT_GE(wakes, begins) << now.count() << " us after the read second";
  EXPECT_LE(wakes, begins + kFrame) << now.count() << " us after the read second";
}

TEST(IdleDeadline, AReadingWakesThePollOnceWithinAFrameOfTheNextSecond) {
  IdleDeadline deadline;
  deadline.clockRead(kRead);
  for (microseconds now :
       {microseconds(0), microseconds(300'400), microseconds(998'999), microseconds(999'999)}) {
    expectWakesOnceInTheNextSecond(deadline, now, kRead + 1);
  }
}

TEST(IdleDeadline, AClockSetBackStillWakesThePollWithinASecond) {
  IdleDeadline deadline;
  deadline.clockRead(kRead);
  int waitMs = deadline.waitMs(at(-milliseconds(3'600'000)));
  EXPECT_GT(waitMs, 0);
  EXPECT_LE(milliseconds(waitMs), std::chrono::seconds(1) + kFrame);
}

TEST(IdleDeadline, AnOutdatedReadingEndsOnePollAtOnceThenIsForgotten) {
  for (milliseconds late : {milliseconds(1000), milliseconds(5000)}) {
    IdleDeadline deadline;
    deadline.clockRead(kRead);
    EXPECT_EQ(deadline.waitMs(at(late)), 0);
    EXPECT_EQ(deadline.waitMs(at(late)), IdleDeadline::kUntilInput);
  }
}

TEST(IdleDeadline, TheLatestReadingCounts) {
  IdleDeadline deadline;
  deadline.clockRead(kRead);
  deadline.clockRead(kRead + 1);
  expectWakesOnceInTheNextSecond(deadline, microseconds(1'500'000), kRead + 2);
}

}  // namespace
