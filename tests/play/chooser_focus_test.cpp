// The level chooser after the name's entry, which only Enter leaves: a
// player who came by the mouse sees it as drawn without a focus, pixel for
// pixel; one who came by keys, or used them on the menu, sees the ring on
// Easy at once.
#include <cstdint>
#include <vector>

#include "app/menu.h"
#include "help/help.h"
#include "keys.h"
#include "play/game.h"
#include "play/play.h"
#include "play_fixture.h"
#include "scores/scores.h"

using namespace canvas::testing;

namespace {

using road = std::vector<std::function<void()>>;

struct choosercase {
  const char* what;
  road toname;  // from the menu's first poll to the name's entry
  bool ringshown;
};

const choosercase choosercases[] = {
    {"Start Game clicked", {[] { pressAt(250, 250); }}, false},
    {"Start Game by keys", {[] { push(kdown); }, [] { push(kenter); }}, true},
    {"the focus moved by keys, then Start Game clicked",
     {[] { push(kdown); }, [] { push(kdown); }, [] { pressAt(250, 250); }},
     true},
};

using ChooserFocus = KnownPuzzle;

TEST_F(ChooserFocus, ShowsTheRingOnlyToAPlayerOfTheKeys) {
  std::vector<std::uint32_t> plain;
  runsteps(road{[&] {
    plain = picture();
    push(text('e'));
  }});
  chooselevel();
  for (const auto& c : choosercases) {
    SCOPED_TRACE(c.what);
    notechoice(false);  // the menu as at the start
    std::vector<std::uint32_t> shown;
    std::vector<ShapeInfo> marks;
    road steps = c.toname;
    steps.push_back([] {
      typeKey('K');
      typeKey(13);
    });
    steps.push_back([&] {
      shown = picture();
      marks = focusmarks();
      push(text('e'));
    });
    steps.push_back([] { pressBack(); });
    steps.push_back([] { pressAt(250, 450); });  // Exit Game
    runsteps(steps);
    EXPECT_EQ(runmenu({playgame, showrules, howtoplay, highscores}), 0);
    if (c.ringshown) {
      ASSERT_EQ(marks.size(), 1u);
      EXPECT_EQ(marks[0].x, 250);
      EXPECT_EQ(marks[0].y, 250);
    } else {
      EXPECT_TRUE(marks.empty());
      EXPECT_TRUE(shown == plain) << "the chooser differs from the one drawn without a focus";
    }
  }
}

}  // namespace
