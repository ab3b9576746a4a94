// The real game against a compositor of the test's own, which speaks the
// Wayland protocol and sends touch as a touchscreen's compositor does: a
// tap presses a menu button, a touch drag picks letters (and a cancelled
// one picks none), a touch on the title bar moves the window or presses
// its buttons. The game opens its window with no seat and takes input
// from a seat that comes later, and lives on when the seat goes.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fake_compositor.h"

namespace {

using namespace std::chrono_literals;

std::chrono::milliseconds patience() {
  const char* given = std::getenv("LETRIVO_PATIENCE_S");
  int seconds = given && std::atoi(given) > 0 ? std::atoi(given) : 90;
  return std::chrono::seconds(seconds);
}

bool inked(std::uint32_t rgb) {
  return ((rgb >> 16) & 0xff) + ((rgb >> 8) & 0xff) + (rgb & 0xff) < 384;
}

class TouchWindow : public ::testing::Test {
 protected:
  bool waitFor(const std::function<bool()>& ready) { return wayland.waitFor(ready, patience()); }

  // Any pixel of the w x h area at (x, y) of the game's picture inked.
  bool inkIn(int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        if (inked(wayland.pixel(i, j))) return true;
      }
    }
    return false;
  }
  bool menuShown() { return wayland.window() && wayland.pixel(150, 460) == 0; }
  void startAtMenu() {
    wayland.launch(LETRIVO_GAME_PATH);
    ASSERT_TRUE(waitFor([&] { return menuShown(); }))
        << "the menu never showed, status " << wayland.status();
    ASSERT_TRUE(waitFor([&] { return wayland.touchBound(); })) << "the touch never bound";
  }
  void tap(fake::Surface* on, double x, double y, int id = 0) {
    wayland.touchDown(on, x, y, id);
    wayland.touchUp(id);
  }
  bool endsWith(int status) {
    return waitFor([&] { return wayland.status() >= 0; }) && wayland.status() == status;
  }
  bool asked(const std::string& request) {
    return waitFor([&] {
      auto& asked = wayland.requests;
      return std::find(asked.begin(), asked.end(), request) != asked.end();
    });
  }
  // From the menu to a running Easy board: "Start Game" and "Easy" by
  // taps, the name (none) by the keyboard's Enter.
  void startBoard() {
    tap(wayland.window(), 250, 250);
    ASSERT_TRUE(waitFor([&] { return inkIn(152, 244, 48, 12); })) << "no name prompt";
    wayland.tapKey(KEY_ENTER);
    ASSERT_TRUE(waitFor([&] { return inkIn(235, 344, 30, 12); })) << "no level chooser";
    tap(wayland.window(), 250, 250);
    // The clock's number, once it has moved on from where it stood.
    ASSERT_TRUE(waitFor([&] { return inkIn(134, 444, 7, 12); })) << "the board never started";
  }
  // A pixel of the top edge of the square on cell (c, r), black once picked.
  bool picked(int c, int r) { return wayland.pixel(50 + 20 * c, 141 + 20 * r) == 0; }

  fake::Compositor wayland;
};

TEST_F(TouchWindow, ATapOnExitGameEndsTheGame) {
  wayland.addSeat();
  startAtMenu();
  tap(wayland.window(), 250, 450);
  EXPECT_TRUE(endsWith(0)) << "status " << wayland.status();
}

// Along the first four letters of the top row, a few pixels at a time, as
// a finger drags: while it is down all four show as picked, and stay so
// once it is lifted. A drag the compositor cancels leaves none picked.
TEST_F(TouchWindow, ATouchDragPicksLettersAndACancelledOnePicksNone) {
  wayland.addSeat();
  startAtMenu();
  startBoard();
  auto drag = [&](int row) {
    wayland.touchDown(wayland.window(), 50, 150 + 20 * row);
    for (int i = 1; i <= 12; ++i) wayland.touchMotion(50 + 60 * i / 12.0, 150 + 20 * row);
  };
  drag(0);
  EXPECT_TRUE(waitFor([&] { return picked(0, 0) && picked(3, 0); })) << "not shown as picked";
  wayland.touchUp();
  EXPECT_FALSE(picked(4, 0));

  drag(2);
  ASSERT_TRUE(waitFor([&] { return picked(3, 2); })) << "the second drag not shown";
  wayland.touchCancel();
  EXPECT_TRUE(waitFor([&] { return !picked(0, 2) && !picked(1, 2) && !picked(3, 2); }))
      << "the cancelled drag left letters picked";
  // The first drag's letters, taken at its lift, stay.
  EXPECT_TRUE(picked(0, 0) && picked(1, 0) && picked(2, 0) && picked(3, 0));
}

// A drag on the bar hands the window to the compositor's move, with the
// serial of the touch's down; a tap on each button does what it shows.
TEST_F(TouchWindow, TouchOnTheTitleBar) {
  wayland.addSeat();
  startAtMenu();
  ASSERT_TRUE(waitFor([&] { return wayland.titleBar() && wayland.titleBar()->width == 500; }))
      << "no title bar";
  fake::Surface* bar = wayland.titleBar();
  std::uint32_t serial = wayland.touchDown(bar, 200, 14);
  wayland.touchMotion(204, 15);
  wayland.touchMotion(240, 20);
  EXPECT_TRUE(asked("move " + std::to_string(serial)));
  wayland.touchUp();
  tap(bar, 450, 14);
  EXPECT_TRUE(asked("maximise"));
  tap(bar, 430, 14);
  EXPECT_TRUE(asked("minimise"));
  tap(bar, 486, 14);
  EXPECT_TRUE(endsWith(0)) << "status " << wayland.status();
  EXPECT_EQ(std::count_if(wayland.requests.begin(), wayland.requests.end(),
                          [](const std::string& r) { return r.rfind("move", 0) == 0; }),
            1);
}

// No seat at start: the window opens all the same; the seat announced
// later is taken, and its touch drives the menu.
TEST_F(TouchWindow, ASeatlessStartTakesTheSeatThatComes) {
  wayland.launch(LETRIVO_GAME_PATH);
  ASSERT_TRUE(waitFor([&] { return menuShown(); }))
      << "no window without a seat, status " << wayland.status();
  wayland.addSeat();
  ASSERT_TRUE(waitFor([&] { return wayland.touchBound(); })) << "the seat's touch never bound";
  tap(wayland.window(), 250, 450);
  EXPECT_TRUE(endsWith(0)) << "status " << wayland.status();
}

// A compositor that lacks what a window needs, with no X server beside it:
// the one line that says what it lacks, and status 1.
TEST(FakeCompositor, WithoutAShellTheGameSaysSoInOneLine) {
  fake::Compositor shellless(false);
  shellless.launch(LETRIVO_GAME_PATH);
  ASSERT_TRUE(shellless.waitFor([&] { return shellless.status() >= 0; }, patience()));
  EXPECT_EQ(shellless.status(), 1);
  EXPECT_EQ(shellless.errors(),
            "Letrivo: cannot open a window: the Wayland compositor offers no xdg_wm_base shell\n");
}

// A seat taken away is let go of, and the game goes on; the next seat
// drives it.
TEST_F(TouchWindow, ASeatThatGoesIsLetGoAndTheNextTaken) {
  wayland.addSeat();
  startAtMenu();
  wayland.touchDown(wayland.window(), 20, 590, 3);  // held, on nothing, when the seat goes
  wayland.removeSeat();
  ASSERT_TRUE(waitFor([&] { return !wayland.seatBound() && !wayland.touchBound(); }))
      << "the game kept the seat that went";
  EXPECT_EQ(wayland.status(), -1);
  wayland.addSeat();
  ASSERT_TRUE(waitFor([&] { return wayland.touchBound(); })) << "the new seat never bound";
  tap(wayland.window(), 250, 450);
  EXPECT_TRUE(endsWith(0)) << "status " << wayland.status();
}

// Where the game's picture lies in Weston's output: the first row with a
// white run of 400 pixels, from that run's start (nothing else Weston
// shows has one). Found, or x and y -1.
struct Spot {
  int x = -1, y = -1;
};
Spot pictureIn(const fake::Surface& output) {
  for (int y = 0; y < output.height; ++y) {
    int run = 0;
    for (int x = 0; x < output.width; ++x) {
      run = (output.pixels[static_cast<std::size_t>(y) * output.width + x] & 0xffffff) == 0xffffff
                ? run + 1
                : 0;
      if (run == 400) return {x - 399, y};
    }
  }
  return {};
}

// On a real compositor: Weston, nested in the fake compositor, passes its
// touch on. A finger's drag on the game's title bar moves the window, which
// Weston does once the game has asked with the touch's serial; a tap on
// "Exit Game" where the window went ends the game.
TEST_F(TouchWindow, OnWestonADragOnTheBarMovesTheWindowAndATapPresses) {
  if (std::system("command -v weston >/dev/null 2>&1") != 0) GTEST_SKIP() << "no weston";
  wayland.addSeat();
  wayland.launch(std::vector<std::string>{LETRIVO_NESTED_WESTON, LETRIVO_GAME_PATH});
  Spot before;
  ASSERT_TRUE(waitFor([&] {
    if (wayland.window()) before = pictureIn(*wayland.window());
    return before.y >= 0 && wayland.touchBound() &&
           wayland.pixel(before.x + 150, before.y + 460) == 0;
  })) << "the game's menu never showed in Weston, status "
      << wayland.status();
  int barY = before.y - 14;
  ASSERT_GT(barY, 100) << "Weston placed the title bar under its panel";
  // The finger goes on down, a pixel across and three down at each turn,
  // until the window follows it.
  wayland.touchDown(wayland.window(), before.x + 200, barY);
  Spot after;
  int step = 0;
  EXPECT_TRUE(waitFor([&] {
    after = pictureIn(*wayland.window());
    if (after.y >= before.y + 60 && after.x > before.x) return true;
    if (step < 200) {
      ++step;
      wayland.touchMotion(before.x + 200 + step, barY + 3 * step);
    }
    return false;
  })) << "the window stayed at "
      << before.x << "," << before.y << ": now " << after.x << "," << after.y;
  wayland.touchUp();
  // Another touch point: Weston kept the first one's up to itself.
  tap(wayland.window(), after.x + 250, after.y + 450, 1);
  EXPECT_TRUE(endsWith(0)) << "status " << wayland.status();
}

}  // namespace
