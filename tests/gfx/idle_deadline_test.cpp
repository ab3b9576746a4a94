// How long the window's empty poll may wait: until input, or until the
// second after the game's last clock reading has begun.
#include "gfx/idle_deadline.h"

#include <gtest/gtest.h>

namespace {

using canvas::detail::IdleDeadline;
using WallClock = IdleDeadline::WallClock;
using std::chrono::milliseconds;

constexpr std::time_t kRead = 1'700'000'000;

WallClock::time_point at(milliseconds sinceRead) {
  return WallClock::from_time_t(kRead) + sinceRead;
}

TEST(IdleDeadline, WithoutAClockReadingOnlyInputEndsTheWait) {
  IdleDeadline deadline;
  EXPECT_EQ(deadline.waitMs(at(milliseconds(300))), IdleDeadline::kUntilInput);
}

TEST(IdleDeadline, AReadingBoundsTheWaitByTheStartOfTheNextSecond) {
  struct Case {
    milliseconds now;  // since the start of the second read
    int waitMs;
  };
  for (Case c :
       {Case{milliseconds(0), 1001}, Case{milliseconds(300), 701}, Case{milliseconds(999), 2},
        // The clock set back between the reading and the poll.
        Case{milliseconds(-3'600'000), 1001}}) {
    IdleDeadline deadline;
    deadline.clockRead(kRead);
    EXPECT_EQ(deadline.waitMs(at(c.now)), c.waitMs) << c.now.count() << " ms after the read second";
  }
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
  EXPECT_EQ(deadline.waitMs(at(milliseconds(1500))), 501);
}

}  // namespace
