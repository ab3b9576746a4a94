// Back on the menu the focus rests on the button that opened the screen
// just left: drawn if that screen was left by a key, hidden if by a click.
#include <optional>

#include "app/menu.h"
#include "help/help.h"
#include "keys.h"
#include "play/play.h"
#include "play_fixture.h"
#include "scores/scores.h"

using namespace canvas::testing;

namespace {

const MenuScreens realscreens = {playgame, showrules, howtoplay, highscores};

// The menu's buttons are 50 apart from "Start Game" at y 250.
std::vector<stroke> keysto(int button) {
  std::vector<stroke> keys(static_cast<std::size_t>(button) + 1, kdown);  // the first only shows
  keys.push_back(kenter);
  return keys;
}

// From the screen's first poll to the menu again.
using road = std::vector<std::function<void()>>;

const road bybackkey = {[] { push(kescape); }};
const road bybackclick = {[] { pressAt(250, 550); }};
const road gamebykeys = {[] {
                           typeKey('K');
                           typeKey(13);
                         },
                         [] { push(text('e')); },
                         [] { push(ktab); },
                         [] { push(ktab); },
                         [] { push(ktab); },
                         [] { push(kenter); }};
const road gamebyclick = {[] {
                            typeKey('K');
                            typeKey(13);
                          },
                          [] { pressAt(250, 250); }, [] { pressBack(); }};

struct returncase {
  const char* what;
  int button;      // 0 Start Game to 3 View Highscores
  bool openbykey;  // else by a click on it
  road back;       // leaves the screen
  bool ringshown;  // back on the menu
};

const returncase returncases[] = {
    {"Level Description, Escape", 1, true, bybackkey, true},
    {"Level Description, a click on Back", 1, true, bybackclick, false},
    {"Level Description clicked, Escape", 1, false, bybackkey, true},
    {"How to play, Escape", 2, true, bybackkey, true},
    {"How to play clicked, a click on Back", 2, false, bybackclick, false},
    {"View Highscores, Escape", 3, true, bybackkey, true},
    {"View Highscores clicked, Escape", 3, false, bybackkey, true},
    {"a game by keys", 0, true, gamebykeys, true},
    {"a game by clicks", 0, false, gamebyclick, false},
    {"a game opened by keys, left by a click", 0, true, gamebyclick, false},
};

TEST_F(KnownPuzzle, TheFocusComesBackToTheButtonThatOpenedTheScreen) {
  for (const auto& c : returncases) {
    SCOPED_TRACE(c.what);
    notechoice(false);  // the menu as at the start
    std::vector<canvas::testing::ShapeInfo> marks;
    std::string reopened;
    road steps;
    if (c.openbykey) {
      for (const stroke& s : keysto(c.button)) steps.push_back([s] { push(s); });
    } else {
      steps.push_back([&c] { pressAt(250, 250 + 50 * c.button); });
    }
    steps.insert(steps.end(), c.back.begin(), c.back.end());
    steps.push_back([&] {
      marks = focusmarks();
      // Shown, the focus takes Enter; hidden, the first Enter only shows it.
      push(kenter);
      if (!c.ringshown) push(kenter);
    });
    steps.push_back([&] {
      for (const char* heading : {"Enter your name: ", "Description of levels:", "How to Play",
                                  "Highscores: ", "No Highscores Available"})
        if (isShown(heading)) reopened = heading;
      push(kescape);
      if (c.button == 0) typeKey(13);
    });
    if (c.button == 0) steps.push_back([] { push(text('e')); });
    if (c.button == 0) steps.push_back([] { pressBack(); });
    steps.push_back([] { pressAt(250, 450); });
    runsteps(steps);
    EXPECT_EQ(runmenu(realscreens), 0);
    if (c.ringshown) {
      ASSERT_EQ(marks.size(), 1u);
      EXPECT_EQ(marks[0].x, 250);
      EXPECT_EQ(marks[0].y, 250 + 50 * c.button);
    } else {
      EXPECT_TRUE(marks.empty());
    }
    // No game here records a score, so the viewer finds no table.
    const char* expected[] = {"Enter your name: ", "Description of levels:", "How to Play",
                              "No Highscores Available"};
    EXPECT_EQ(reopened, expected[c.button]);
  }
}

}  // namespace
