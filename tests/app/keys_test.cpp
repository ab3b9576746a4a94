// The menu and the one-button screens from the keyboard: where the focus
// goes, what Enter, Space and Escape press, and how the focus ring looks.
#include "keys.h"

#include <string>
#include <vector>

#include "app/menu.h"
#include "game_state.h"
#include "headless_fixture.h"
#include "widgets/button.h"
#include "widgets/presses.h"

using namespace canvas::testing;

namespace {

// Filled by the callbacks in kScreens, so it lists the screens opened, in order. SetUp empties it
// for each test.
std::vector<std::string> visits;

const MenuScreens kScreens = {[] { visits.push_back("game"); }, [] { visits.push_back("levels"); },
                              [] { visits.push_back("howto"); },
                              [] { visits.push_back("scores"); }};

class MenuKeys : public HeadlessCanvas {
 protected:
  void SetUp() override {
    HeadlessCanvas::SetUp();
    visits.clear();
    resetgamestate();  // as at the start, when no screen was left yet
  }
  // Pushes one stroke at each empty poll, then presses "Exit Game"; true
  // when the keys themselves ended the menu.
  bool play(const std::vector<stroke>& strokes) {
    // Hides the focus at the start of each run, whatever way the run before it ended.
    notechoice(false);
    std::size_t next = 0;
    bool exitpressed = false;
    // One stroke for each idle call, so the menu has handled a stroke before the next arrives. The
    // click on Exit Game comes once they run out, so a sequence that doesn't leave the menu still
    // returns; if the last stroke ends it, there is no further idle call and exitpressed stays
    // false.
    onIdle([&] {
      if (next < strokes.size()) {
        push(strokes[next++]);
      } else if (!exitpressed) {
        exitpressed = true;
        pressAt(250, 450);
      }
    });
    EXPECT_EQ(runmenu(kScreens), 0);
    // The handler refers to locals of this call, so it must be gone before they are.
    onIdle({});
    return !exitpressed;
  }
};

struct menucase {
  const char* what;
  std::vector<stroke> strokes;
  std::vector<std::string> visits;
  bool keysexit;
};

// The first key only shows the focus, on Start Game, so a row needs one stroke more than the moves
// it makes. Six Downs show it, go through the other four buttons and wrap to Start Game, so Enter
// gives "game". Two Downs and a held one reach the third button, "howto". In the last row the
// second Enter opens "levels" again with no stroke between, as the focus is already shown when the
// menu returns.
const menucase menucases[] = {
    {"the first Enter only shows the focus", {kenter}, {}, false},
    {"the first Space only shows the focus", {kspace}, {}, false},
    {"Enter presses the first button", {kenter, kenter}, {"game"}, false},
    {"Space presses as Enter does", {kspace, kspace}, {"game"}, false},
    {"Home and End only show the focus", {khome, kend, kenter}, {"game"}, false},
    {"the first Down only shows the focus", {kdown, kenter}, {"game"}, false},
    {"Down moves", {kdown, kdown, kenter}, {"levels"}, false},
    {"Tab moves as Down", {ktab, ktab, ktab, kenter}, {"howto"}, false},
    {"Down reaches the fourth", {kdown, kdown, kdown, kdown, kenter}, {"scores"}, false},
    {"Up wraps to Exit Game", {kup, kup, kenter}, {}, true},
    {"Shift+Tab wraps as Up", {kbacktab, kbacktab, kspace}, {}, true},
    {"Down wraps past the last",
     {kdown, kdown, kdown, kdown, kdown, kdown, kenter},
     {"game"},
     false},
    {"a held Down moves at the repeat", {kdown, kdown, held(kdown), kenter}, {"howto"}, false},
    {"a held Enter presses nothing", {kdown, kdown, held(kenter), held(kspace)}, {}, false},
    {"other keys do nothing", {text('x'), kescape, kleft, kright, khome, kend}, {}, false},
    {"the focus comes back to the button pressed",
     {kdown, kdown, kenter, kenter},
     {"levels", "levels"},
     false},
};

TEST_F(MenuKeys, EachSequenceReachesItsScreen) {
  for (const auto& c : menucases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole table, so without this each row would also hold the visits of
    // the rows before it.
    visits.clear();
    bool keysexit = play(c.strokes);
    EXPECT_EQ(visits, c.visits);
    EXPECT_EQ(keysexit, c.keysexit);
  }
}

// A screen reached by a key shows its focus before any key; one reached by
// a click shows none.
TEST_F(MenuKeys, AScreenReachedByAKeyShowsItsFocusAtOnce) {
  for (bool bykey : {false, true}) {
    SCOPED_TRACE(bykey ? "by a key" : "by a click");
    notechoice(bykey);
    std::vector<canvas::testing::ShapeInfo> first;
    bool looked = false;
    // The marks are taken at the first idle call, before any input. The click then falls inside
    // the box that waitforpressin watches and ends the wait.
    onIdle([&] {
      if (!looked) first = focusmarks(), looked = true, pressAt(250, 550);
    });
    waitforpressin(150, 525, 350, 575);
    EXPECT_EQ(first.size(), bykey ? 1u : 0u);
  }
}

// A click tells the player where the keys act: on the button clicked, so
// that the first key after it acts from there.
TEST_F(MenuKeys, AfterAClickOnAButtonTheFirstKeyActsFromIt) {
  // Down moves from "How to play" to "View Highscores" and Enter opens that. If Down only showed
  // the focus on the clicked button, Enter would give "howto" a second time.
  std::vector<stroke> keys = {kdown, kenter};
  std::size_t next = 0;
  bool clicked = false;
  onIdle([&] {
    if (!clicked) {
      clicked = true;
      pressAt(250, 350);  // "How to play"
    } else if (next < keys.size()) {
      push(keys[next++]);
    } else {
      pressAt(250, 450);
    }
  });
  runmenu({[] { visits.push_back("game"); }, [] { visits.push_back("levels"); },
           [] {
             visits.push_back("howto");
             notechoice(false);  // left by a click
           },
           [] { visits.push_back("scores"); }});
  onIdle({});
  EXPECT_EQ(visits, (std::vector<std::string>{"howto", "scores"}));
}

TEST_F(MenuKeys, KeysMadeBeforeTheMenuIsUpAreDropped) {
  typeKey(13);
  EXPECT_FALSE(play({}));
  EXPECT_TRUE(visits.empty());
}

TEST_F(MenuKeys, TheRingIsDrawnInsideTheFocusedBoxOnlyAfterAKeyAndHiddenByAPress) {
  std::vector<std::vector<canvas::testing::ShapeInfo>> seen;
  std::vector<std::uint32_t> before;
  markedpixels marked;
  int step = 0;
  // Each idle call looks at the result of the input made in the call before: no ring, ring on the
  // first button, ring on the second, then none after the click.
  onIdle([&] {
    seen.push_back(focusmarks());
    switch (step++) {
      case 0:
        before = picture();
        push(kdown);
        break;
      case 1:
        marked = comparemarked(before, picture());
        push(kdown);
        break;
      case 2:
        pressAt(10, 10);  // on no button
        break;
      case 3:
        // Hiding the ring must bring back each pixel as it was before the first key.
        EXPECT_EQ(picture(), before);
        pressAt(250, 450);
        break;
    }
  });
  runmenu(kScreens);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[0].empty());
  ASSERT_EQ(seen[1].size(), 1u);
  EXPECT_EQ(seen[1][0].x, 250);
  EXPECT_EQ(seen[1][0].y, 250);
  EXPECT_EQ(seen[1][0].width, 192);
  EXPECT_EQ(seen[1][0].height, 42);
  ASSERT_EQ(seen[2].size(), 1u);
  EXPECT_EQ(seen[2][0].y, 300);
  EXPECT_TRUE(seen[3].empty());
  // The line runs 1 pixel to either side of the 192 by 42 outline: 194 * 44 - 190 * 40 = 936
  // pixels.
  EXPECT_EQ(marked.marked, (192 + 2) * (42 + 2) - (192 - 2) * (42 - 2));  // 2 pixels wide, crisp
  EXPECT_EQ(marked.wrong, 0);
}

// One button with a long label in a narrow box, as "Submit Solution" is:
// the ring must clear the label at every scale.
TEST_F(MenuKeys, TheRingCoversOnlyWhiteAtEachScale) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    canvas::testing::rescale(scale);
    notechoice(false);
    Button narrow(425, 460, 120, 40, "Submit Solution");
    pressscreen screen;
    // Same centre and size as the button, so that the ring belongs to the box drawn above.
    screen.stops = {{425, 460, 120, 40}};
    std::vector<std::uint32_t> before;
    markedpixels marked;
    int step = 0;
    onIdle([&] {
      // Tab shows the focus and Enter then presses it, which ends the loop.
      if (step == 0) before = picture(), push(ktab);
      if (step == 1) marked = comparemarked(before, picture()), push(kenter);
      ++step;
    });
    EXPECT_EQ(pressloop(std::move(screen)).next(), 0);
    // A ring that was never drawn would have no wrong pixel either, so some marked ones are
    // required.
    EXPECT_GT(marked.marked, 0);
    EXPECT_EQ(marked.wrong, 0);
  }
}

struct backcase {
  const char* what;
  // Given to notechoice: true shows the focus from the start, so the first Enter or Space already
  // presses the button.
  bool reachedbykey;
  std::vector<stroke> keys;
  bool leaves;
};

// With the focus hidden, Enter or Space first shows it and the next one leaves, as in {kenter,
// kspace}. Escape leaves without a shown focus. Held keys never leave, even with the focus shown.
const backcase backcases[] = {
    {"Enter on the hidden focus", false, {kenter}, false},
    {"Space on the hidden focus", false, {kspace}, false},
    {"Enter", false, {ktab, kenter}, true},
    {"Space", false, {kenter, kspace}, true},
    {"Escape", false, {kescape}, true},
    {"a held Enter", false, {kenter, held(kenter)}, false},
    {"a held Escape", false, {held(kescape)}, false},
    {"a letter", false, {text('b')}, false},
    {"Tab", false, {ktab}, false},
    {"reached by a key, the first Enter", true, {kenter}, true},
    {"reached by a key, the first Space", true, {kspace}, true},
    {"reached by a key, a held Enter", true, {held(kenter)}, false},
};

TEST_F(MenuKeys, OneButtonScreensGoBackOnEnterSpaceOrEscape) {
  for (const auto& c : backcases) {
    SCOPED_TRACE(c.what);
    notechoice(c.reachedbykey);
    std::size_t pressed = 0;
    bool clicked = false;
    onIdle([&] {
      if (pressed < c.keys.size()) {
        push(c.keys[pressed++]);
      } else if (!clicked) {
        // The way out for the rows whose keys must not leave; without it waitforpressin would go
        // on waiting. The flag then tells which of the two ended it.
        clicked = true;
        pressAt(250, 550);
      }
    });
    waitforpressin(150, 525, 350, 575);
    bool leftbykey = !clicked;
    EXPECT_EQ(leftbykey, c.leaves);
  }
}

}  // namespace
