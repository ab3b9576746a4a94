// A key still held from the screen before acts on none: its repeats reach
// the next screen before any key is pressed there, and only a key pressed
// anew counts, after which its own repeats move as a held key does.
#include "app/menu.h"
#include "help/help.h"
#include "keys.h"
#include "play/game.h"
#include "play/play.h"
#include "play_fixture.h"
#include "scores/scores.h"
#include "widgets/presses.h"

using namespace canvas::testing;

namespace {

std::vector<std::function<void()>> strokesteps(const std::vector<std::vector<stroke>>& groups) {
  std::vector<std::function<void()>> steps;
  for (const auto& group : groups)
    steps.push_back([group] {
      for (const stroke& s : group) push(s);
    });
  return steps;
}

// The repeats that a key held down from the screen before sends on.
const std::vector<stroke> heldover = {held(kenter), held(kspace),    held(kescape),  held(kdown),
                                      held(kright), held(text('h')), held(text('m'))};

using HeldKeys = KnownPuzzle;

TEST_F(HeldKeys, TheNameEntryTakesNoRepeatsFromBeforeNorARepeatedEnter) {
  std::vector<std::string> shown;
  runsteps(std::vector<std::function<void()>>{
      [] {
        for (const stroke& s : heldover) push(s);
      },
      [&] {
        shown = shownMessages();
        // Typing goes on at a held letter; Enter counts only when pressed.
        for (const stroke& s : {text('b'), held(text('b')), held(kenter), text('c'), kenter})
          push(s);
      }});
  entername();
  EXPECT_EQ(shown, std::vector<std::string>{"Enter your name: "});
  EXPECT_STREQ(player.name, "bbc");
}

struct choosercase {
  const char* what;
  std::vector<std::vector<stroke>> groups;  // one group at each poll
  int level;
};

const choosercase choosercases[] = {
    {"a fresh letter chooses", {heldover, {text('m')}}, 2},
    {"a fresh Down shows, its repeat moves",
     {heldover, {kdown, held(kdown), held(kdown), kenter}},
     3},
    {"a fresh Enter shows the focus, the next chooses",
     {heldover, {kenter}, {held(kenter)}, {kenter}},
     1},
};

TEST_F(HeldKeys, TheChooserTakesNoRepeatsFromBefore) {
  for (const auto& c : choosercases) {
    SCOPED_TRACE(c.what);
    notechoice(false);  // as reached by a click, so that the first key only shows the focus
    runsteps(strokesteps(c.groups));
    EXPECT_EQ(chooselevel(), c.level);
  }
}

TEST_F(HeldKeys, TheBoardTakesNoRepeatsFromBefore) {
  std::vector<square> beforefresh, picked;
  bool focusbefore = true;
  runsteps(std::vector<std::function<void()>>{[] {
                                                for (const stroke& s : heldover) push(s);
                                              },
                                              [&] {
                                                beforefresh = squares();
                                                focusbefore = !focusmarks().empty();
                                                push(kright);
                                                push(held(kright));
                                                push(kspace);
                                              },
                                              [&] {
                                                picked = squares();
                                                pressBack();
                                              }});
  playpuzzle();
  EXPECT_TRUE(beforefresh.empty());
  EXPECT_FALSE(focusbefore);
  EXPECT_EQ(picked, (std::vector<square>{{1, 0, 0}}));
  EXPECT_FALSE(scorefileexists());
}

TEST_F(HeldKeys, TheHelpScreenTakesNoRepeatsFromBefore) {
  bool leftbyrepeat = true;
  runsteps(std::vector<std::function<void()>>{[] {
                                                for (const stroke& s : heldover) push(s);
                                              },
                                              [&] {
                                                leftbyrepeat = false;
                                                push(kescape);
                                              }});
  showrules();
  EXPECT_FALSE(leftbyrepeat);
}

// The whole road: Enter held on the menu, held again at the name entry,
// reaches the next screen each time and no further.
TEST_F(HeldKeys, AHeldEnterStopsAtTheNextScreen) {
  const MenuScreens realscreens = {playgame, showrules, howtoplay, highscores};
  auto holdenter = [] {
    for (int i = 0; i < 25; ++i) push(held(kenter));
  };
  std::vector<std::string> atname, atchooser;
  int boardlevel = 0;
  runsteps(std::vector<std::function<void()>>{
      [] { push(kenter); }, [] { push(kenter); },  // shows the focus, presses Start Game
      holdenter, [&] { atname = shownMessages(); },
      [] {
        typeKey('Z');
        push(kenter);
      },
      holdenter, [&] { atchooser = shownMessages(); }, [] { push(text('h')); },
      [&] {
        boardlevel = level;
        pressBack();
      },
      [] { pressAt(250, 450); }});
  EXPECT_EQ(runmenu(realscreens), 0);
  EXPECT_EQ(atname, std::vector<std::string>{"Enter your name: "});
  EXPECT_EQ(atchooser, (std::vector<std::string>{"Choose level:", "Easy", "Medium", "Hard"}));
  EXPECT_STREQ(player.name, "Z");
  EXPECT_EQ(boardlevel, 3);
}

}  // namespace
