// The real window's waits: an empty poll lasts until the game's clock can
// show a new second, or without a clock reading until input arrives; a
// changed picture is held for a display frame; SIGTERM, SIGINT and SIGHUP end the
// program as a close does. Needs an X server in DISPLAY that nobody clicks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "gfx/canvas.h"

namespace {

using namespace std::chrono_literals;
using WallClock = std::chrono::system_clock;

// A wait that never ends fails the test instead of holding up the suite.
constexpr unsigned kGuardSeconds = 30;

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    alarm(kGuardSeconds);
    canvas::initCanvas("Letrivo", 500, 600);
    canvas::screenReady();
  }
  void TearDown() override { alarm(0); }
};

TEST_F(Window, AnEmptyPollAfterAClockReadingEndsAsTheNextSecondBegins) {
  for (int round = 0; round < 3; ++round) {
    std::time_t read = canvas::clockTime();
    XEvent e;
    EXPECT_FALSE(canvas::checkEvent(e));
    auto returned = WallClock::now(), nextSecond = WallClock::from_time_t(read + 1);
    EXPECT_GE(returned, nextSecond);
    // Generous, for a busy machine: the poll is meant to end within a few ms.
    EXPECT_LT(returned, nextSecond + 500ms);
  }
}

TEST_F(Window, EachChangedPictureIsHeldForADisplayFrame) {
  Text moving(100, 100, "x");
  auto start = std::chrono::steady_clock::now();
  constexpr int kMoves = 30;
  for (int i = 0; i < kMoves; ++i) moving.move(1, 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, kMoves * 16'666us);
}

// Opens the window in a process of its own, signals itself from another
// thread a second later, and polls without having read the clock: only the
// signal may end that poll. sdlHandlers is SDL's environment switch for its
// own signal handlers, or null to leave it unset.
[[noreturn]] void pollUntilSignalled(int number, const char* sdlHandlers) {
  if (sdlHandlers) setenv("SDL_NO_SIGNAL_HANDLERS", sdlHandlers, 1);
  std::signal(number, SIG_DFL);  // whatever the test runner left ignored
  alarm(kGuardSeconds);
  canvas::initCanvas("Letrivo", 500, 600);
  canvas::screenReady();
  std::thread([number] {
    std::this_thread::sleep_for(1s);
    kill(getpid(), number);
  }).detach();
  XEvent e;
  canvas::checkEvent(e);
  std::_Exit(3);  // the poll ended without input or a signal
}

TEST(WindowSignals, SigtermSigintAndSighupEndAPollWithStatusZeroWhateverSdlIsTold) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    int number;
    const char* sdlHandlers;
  };
  for (Case c : {Case{SIGTERM, nullptr}, Case{SIGTERM, "1"}, Case{SIGTERM, "0"},
                 Case{SIGINT, nullptr}, Case{SIGINT, "1"}, Case{SIGHUP, nullptr}}) {
    EXPECT_EXIT(pollUntilSignalled(c.number, c.sdlHandlers), ::testing::ExitedWithCode(0), "")
        << "signal " << c.number
        << ", SDL_NO_SIGNAL_HANDLERS=" << (c.sdlHandlers ? c.sdlHandlers : "unset");
  }
}

TEST(WindowSignals, AnIgnoredSigintStaysIgnored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::signal(SIGINT, SIG_IGN);
        canvas::initCanvas("Letrivo", 500, 600);
        struct sigaction now {};
        sigaction(SIGINT, nullptr, &now);
        std::_Exit(now.sa_handler == SIG_IGN ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
