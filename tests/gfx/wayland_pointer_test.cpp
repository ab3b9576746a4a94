// The Wayland pointer's events as the game's presses, releases and drags.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <string>
#include <utility>
#include <vector>

#include "gfx/wayland/cursor.h"
#include "gfx/wayland/pointer.h"

using canvas::detail::Point;
using canvas::detail::wayland::PointerInput;
using Events = std::vector<std::string>;

namespace {

std::string describe(const XEvent& e) {
  const char* kind = e.type == canvas::ButtonPress     ? "press"
                     : e.type == canvas::ButtonRelease ? "release"
                     : e.type == canvas::MotionDrag    ? "drag"
                                                       : "other";
  if (e.type == canvas::PressCancelled) return "cancelled";
  return std::string(kind) + " " + std::to_string(e.xbutton.x) + "," + std::to_string(e.xbutton.y);
}

class WaylandPointer : public ::testing::Test {
 protected:
  // Hands over the recorded events and leaves the list empty, so a later call would see only newer
  // ones.
  Events take() { return std::exchange(events, {}); }

  // Declared before pointer, so it is built before the callback that appends to it and destroyed
  // after.
  Events events;
  // Two surface coordinates a unit, the picture 10 in from the left.
  PointerInput pointer{[](double x, double y) {
                         // The cast drops the fraction: a motion to (34, 42.7) gives 12 and 21.35,
                         // so the drag reads 12,21.
                         return Point{int((x - 10) / 2), int(y / 2)};
                       },
                       [this](const XEvent& e) { events.push_back(describe(e)); }};
};

TEST_F(WaylandPointer, TheLeftButtonPressesDragsAndReleasesInUnits) {
  pointer.enter(true, 30.5, 40);
  pointer.motion(32, 40);  // no button held: not a drag
  // A button call carries no position, so the press lands where the last motion left the pointer:
  // (32 - 10) / 2 = 11 and 40 / 2 = 20, not where it entered.
  pointer.button(BTN_LEFT, true);
  pointer.motion(34, 42.7);
  pointer.motion(36, 44);
  pointer.button(BTN_LEFT, false);
  // With the button up again, this motion must add nothing after the release.
  pointer.motion(50, 50);
  EXPECT_EQ(take(), (Events{"press 11,20", "drag 12,21", "drag 13,22", "release 13,22"}));
}

TEST_F(WaylandPointer, OtherButtonsAndOtherSurfacesAreNotTheGames) {
  pointer.enter(true, 20, 20);
  for (unsigned button : {BTN_RIGHT, BTN_MIDDLE, BTN_SIDE}) {
    pointer.button(button, true);
    // Moving while the button is down shows that only a held left button makes drags.
    pointer.motion(30, 30);
    pointer.button(button, false);
  }
  pointer.leave();
  pointer.enter(false, 5, 5);  // a decoration
  pointer.button(BTN_LEFT, true);
  pointer.motion(6, 6);
  pointer.button(BTN_LEFT, false);
  EXPECT_EQ(take(), Events{});
}

// The release went wherever the pointer was, so no drag goes on after it.
TEST_F(WaylandPointer, ALeaveEndsTheHeldButton) {
  pointer.enter(true, 20, 20);
  pointer.button(BTN_LEFT, true);
  pointer.leave();
  // Coming back does not resume the hold: neither the motion nor the late release below may be
  // reported, leaving only the press at (20 - 10) / 2 = 5, 20 / 2 = 10.
  pointer.enter(true, 30, 30);
  pointer.motion(32, 32);
  pointer.button(BTN_LEFT, false);
  EXPECT_EQ(take(), Events{"press 5,10"});
}

// The pointer that goes with its button held sends no release: the press
// is taken back, and nothing follows; one that goes with none held, nothing.
TEST_F(WaylandPointer, APointerThatGoesTakesItsHeldPressBack) {
  pointer.enter(true, 20, 20);
  pointer.button(BTN_LEFT, true);
  pointer.motion(40, 20);
  pointer.gone();
  pointer.motion(50, 20);
  pointer.button(BTN_LEFT, false);
  pointer.enter(true, 20, 20);
  pointer.gone();
  EXPECT_EQ(take(), (Events{"press 5,10", "drag 15,10", "cancelled"}));
}

TEST(CursorSize, XcursorSizeWhereItIsASize) {
  using canvas::detail::wayland::cursorSize;
  EXPECT_EQ(cursorSize("32"), 32);
  // Null stands for an unset variable. "32px" shows that a number with text after it is refused
  // whole, not read as 32.
  for (const char* odd : {static_cast<const char*>(nullptr), "", "big", "0", "-8", "32px"}) {
    EXPECT_EQ(cursorSize(odd), 24) << (odd ? odd : "(unset)");
  }
}

}  // namespace
