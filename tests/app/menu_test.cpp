/*
 * Checks the menu first as a mapping from a point to a choice, then as a running loop driven by
 * input made in idle callbacks. For each screen chosen, runmenu calls a recording callback, which
 * notes the screen's name and the texts on show at that moment. The tests that run the loop end it
 * with a press on Exit Game, as it would otherwise keep polling. The recorded lists are shared and
 * emptied before each of these tests.
 */
#include "app/menu.h"

#include <string>
#include <vector>

#include "game_state.h"
#include "headless_fixture.h"

using namespace canvas::testing;

namespace {

struct BandCase {
  int x, y;
  MenuChoice choice;
};

class MenuBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(MenuBands, PressIsDispatchedByItsBand) {
  EXPECT_EQ(menuband(GetParam().x, GetParam().y), GetParam().choice);
}

std::string bandname(const testing::TestParamInfo<BandCase>& param) {
  // Indexed by the value of MenuChoice, so the names must keep its order. The first case becomes
  // "x150_y225_Game"; GoogleTest wants such names unique and made of letters, digits and
  // underscores, so a negative coordinate would not do.
  static const char* const choices[] = {"None", "Game", "Levels", "HowTo", "Scores", "Exit"};
  const BandCase& c = param.param;
  return "x" + std::to_string(c.x) + "_y" + std::to_string(c.y) + "_" +
         choices[static_cast<int>(c.choice)];
}

// Both outer borders count as inside: x from 150 to 350, y from 225 to 475. A border between two
// bands belongs to the upper one at 275, 325 and 425, but to the lower one at 375, so HowTo ends
// at 374.
INSTANTIATE_TEST_SUITE_P(
    Borders, MenuBands,
    ::testing::Values(BandCase{150, 225, MenuChoice::Game}, BandCase{350, 275, MenuChoice::Game},
                      BandCase{149, 250, MenuChoice::None}, BandCase{351, 250, MenuChoice::None},
                      BandCase{250, 224, MenuChoice::None}, BandCase{250, 275, MenuChoice::Game},
                      BandCase{250, 276, MenuChoice::Levels},
                      BandCase{250, 325, MenuChoice::Levels}, BandCase{250, 326, MenuChoice::HowTo},
                      BandCase{250, 374, MenuChoice::HowTo}, BandCase{250, 375, MenuChoice::Scores},
                      BandCase{250, 425, MenuChoice::Scores}, BandCase{250, 426, MenuChoice::Exit},
                      BandCase{250, 475, MenuChoice::Exit}, BandCase{250, 476, MenuChoice::None},
                      BandCase{150, 475, MenuChoice::Exit}, BandCase{350, 426, MenuChoice::Exit},
                      BandCase{0, 0, MenuChoice::None}),
    bandname);

// Compared as a whole with shownMessages(), so the order matters too.
const std::vector<std::string> kLabels = {"Start Game", "Level Description", "How to play",
                                          "View Highscores", "Exit Game"};

std::vector<std::string> visits;
// Entry i was taken while the screen in visits[i] was open; an empty entry means that the menu was
// hidden.
std::vector<std::vector<std::string>> shownDuringVisit;

void record(const char* name) {
  visits.push_back(name);
  shownDuringVisit.push_back(shownMessages());
}

const MenuScreens kRecordingScreens = {[] { record("game"); }, [] { record("levels"); },
                                       [] { record("howto"); }, [] { record("scores"); }};

class Menu : public HeadlessCanvas {
 protected:
  void SetUp() override {
    HeadlessCanvas::SetUp();
    resetgamestate();
    visits.clear();
    shownDuringVisit.clear();
  }

  // Queues the presses one at a time, each once the menu polls again, then Exit Game.
  void play(std::vector<std::pair<int, int>> presses) {
    presses.push_back({250, 450});
    std::size_t next = 0;
    // The handler stays set after play returns, so it keeps its own copies; mutable lets next
    // advance from call to call.
    onIdle([presses, next]() mutable {
      if (next < presses.size()) {
        pressAt(presses[next].first, presses[next].second);
        ++next;
      }
    });
    EXPECT_EQ(runmenu(kRecordingScreens), 0);
  }
};

TEST_F(Menu, ShowsItsFiveButtonsInOneRepaint) {
  int before = framesShown();
  onIdle([&] {
    // By the first idle call all five labels are up, yet only one frame was shown, so they did not
    // appear one by one.
    EXPECT_EQ(framesShown(), before + 1);
    EXPECT_EQ(shownMessages(), kLabels);
    pressAt(250, 450);
  });
  runmenu(kRecordingScreens);
}

TEST_F(Menu, EachBandOpensItsScreenWithTheMenuHiddenThenShowsItAgain) {
  // The middle of each band above Exit Game, then the second again to show that a menu which came
  // back still works.
  play({{250, 250}, {250, 300}, {250, 350}, {250, 400}, {250, 300}});
  EXPECT_EQ(visits, (std::vector<std::string>{"game", "levels", "howto", "scores", "levels"}));
  for (const auto& shown : shownDuringVisit) EXPECT_TRUE(shown.empty());
}

TEST_F(Menu, IgnoresEverythingButPressesInsideTheBands) {
  onIdle([step = 0]() mutable {
    switch (step++) {
      // All of these are queued in one idle call, so the next call finds the menu after it has
      // dealt with them. The right button, the release and the drag aim inside bands, so only
      // their kind can make the menu ignore them.
      case 0:
        pressAt(149, 250);
        pressAt(250, 224);
        pressAt(250, 476);
        pressAt(250, 250, 3);  // right button
        releaseAt(250, 250);
        dragTo(250, 300);
        typeKey('a');
        typeKey(8);  // Backspace
        break;
      case 1:
        EXPECT_EQ(shownMessages(), kLabels);
        pressAt(250, 450);
        break;
    }
  });
  EXPECT_EQ(runmenu(kRecordingScreens), 0);
  EXPECT_TRUE(visits.empty());
}

TEST_F(Menu, FarewellSlidesAcrossWhileTheButtonsStay) {
  onIdle([] { pressAt(250, 450); });
  std::vector<double> positions;
  onFrame([&] {
    for (const auto& text : visibleTexts()) {
      if (text.text != "Thank you for playing!") continue;
      positions.push_back(text.x);
      // The five labels and the farewell, six texts in each frame that shows it.
      EXPECT_EQ(visibleTexts().size(), kLabels.size() + 1);
    }
  });
  double start = elapsed();
  EXPECT_EQ(runmenu(kRecordingScreens), 0);
  ASSERT_EQ(positions.size(), 101u);  // shown at 200, then each of the hundred steps
  // One unit a step, from 200 to 300.
  for (std::size_t i = 0; i < positions.size(); ++i) EXPECT_EQ(positions[i], 200.0 + i);
  // A hundred steps at 60 a second take about 1.67 seconds; with the further second the farewell
  // lasts at least 2.67.
  EXPECT_GE(elapsed() - start, 1.0 + 100.0 / 60);
  EXPECT_TRUE(liveShapes().empty());
}

}  // namespace
