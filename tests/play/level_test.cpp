// Choosing the level: three bands, the upper button winning a shared row.
#include "play/game.h"
#include "play_fixture.h"

using namespace canvas::testing;

namespace {

class LevelChooser : public PlayScreen {};

// A point on the screen and the level that a press there must choose.
struct press {
  int x, y;
  int chosen;  // 0: ignored
};

// The buttons are 200 by 50 and centred at y 250, 300 and 350, so neighbours meet at 275 and 325,
// and those rows go to the upper one: 275 is Easy and 276 Medium. Sideways, 150 and 350 still
// count while 149 and 351 do not.
const press presses[] = {
    {250, 225, 1}, {250, 275, 1}, {250, 276, 2}, {250, 325, 2}, {250, 326, 3},
    {250, 375, 3}, {250, 376, 0}, {250, 224, 0}, {149, 250, 0}, {351, 300, 0},
    {150, 350, 3}, {350, 250, 1}, {150, 300, 2}, {149, 350, 0}, {351, 350, 0},
};

// A press the chooser ignores leaves it waiting for the follow-up press on Medium.
TEST_F(LevelChooser, PressesPickTheirBand) {
  for (const auto& p : presses) {
    SCOPED_TRACE(testing::Message() << "press at " << p.x << ", " << p.y);
    // Cleared so that the level of the press before can't pass for this one's.
    level = 0;
    bool waited = false;
    runsteps({[&] { pressAt(p.x, p.y); },
              [&] {
                waited = true;
                EXPECT_TRUE(isShown("Choose level:"));
                pressAt(250, 300);
              }});
    int returned = chooselevel();
    // A press that chooses makes chooselevel return before the second step runs, so waited tells
    // an ignored press from one that chose Medium.
    EXPECT_EQ(waited, p.chosen == 0);
    EXPECT_EQ(returned, p.chosen == 0 ? 2 : p.chosen);
    EXPECT_EQ(level, returned);
    EXPECT_TRUE(liveShapes().empty());
  }
}

TEST_F(LevelChooser, ShowsItsTextAndThreeButtons) {
  std::vector<std::string> texts;
  std::vector<std::pair<double, double>> boxes;
  runsteps({[&] {
    texts = shownMessages();
    for (const auto& s : visibleShapes()) {
      // The size picks the three buttons out from whatever other shapes are visible.
      if (s.kind == "rectangle" && s.width == 200 && s.height == 50) boxes.emplace_back(s.x, s.y);
    }
    pressAt(250, 350);
  }});
  EXPECT_EQ(chooselevel(), 3);
  EXPECT_EQ(texts, (std::vector<std::string>{"Choose level:", "Easy", "Medium", "Hard"}));
  EXPECT_EQ(boxes, (std::vector<std::pair<double, double>>{{250, 250}, {250, 300}, {250, 350}}));
}

// The release is over Easy and the drag ends over Medium, so a chooser that took either for a
// press would return before the second step sets waited.
TEST_F(LevelChooser, OtherKeysReleasesAndDragsLeaveItWaiting) {
  bool waited = false;
  runsteps({[] {
              typeKey('1');
              typeKey(8);  // Backspace
              releaseAt(250, 250);
              dragTo(250, 300);
            },
            [&] {
              waited = true;
              pressAt(250, 250);
            }});
  EXPECT_EQ(chooselevel(), 1);
  EXPECT_TRUE(waited);
}

}  // namespace
