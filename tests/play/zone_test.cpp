// Where a press lands during play: the board, Back, Exit and the narrow
// Submit zone, tested in that order with inclusive bounds.
#include "play/game.h"
#include "play_fixture.h"

using namespace canvas::testing;

namespace {

using Zones = KnownPuzzle;

enum class effect { select, back, exit, submit, nothing };

struct zonepress {
  int x, y;
  effect expected;
};

const zonepress zonepresses[] = {
    // the board
    {40, 140, effect::select},
    {339, 439, effect::select},
    {339, 140, effect::select},
    {40, 439, effect::select},
    {39, 200, effect::nothing},
    {340, 200, effect::nothing},
    {200, 139, effect::nothing},
    {200, 440, effect::nothing},
    // Back to main menu
    {50, 500, effect::back},
    {250, 525, effect::back},
    {250, 550, effect::back},
    {49, 525, effect::nothing},
    {150, 499, effect::nothing},
    {150, 551, effect::nothing},
    // Exit
    {251, 525, effect::exit},
    {450, 500, effect::exit},
    {450, 550, effect::exit},
    {451, 525, effect::nothing},
    {350, 499, effect::nothing},
    {350, 551, effect::nothing},
    // Submit Solution, narrower than its box
    {375, 460, effect::submit},
    {475, 440, effect::submit},
    {475, 480, effect::submit},
    {370, 460, effect::nothing},
    {374, 460, effect::nothing},
    {476, 460, effect::nothing},
    {480, 460, effect::nothing},
    {425, 439, effect::nothing},
    {425, 481, effect::nothing},
};

// A row's press goes in at the first idle poll. Unless it ends the screen, a second step records
// what changed and presses Back, so whether that step ran tells Back from the other effects.
TEST_F(Zones, EachPressActsOnItsZone) {
  for (const auto& p : zonepresses) {
    SCOPED_TRACE(testing::Message() << "press at " << p.x << ", " << p.y);
    // Only a submission may leave this file, so one from an earlier row must not remain.
    std::filesystem::remove("Highscores.txt");
    // Exit ends the process, so these rows run in a child process and the loop goes on in this
    // one.
    if (p.expected == effect::exit) {
      EXPECT_EXIT(
          {
            runsteps({[&] { pressAt(p.x, p.y); }});
            playpuzzle();
          },
          testing::ExitedWithCode(0), "");
      continue;
    }
    decltype(scene()) before, after;
    std::vector<square> marks;
    bool continued = false;
    runsteps({[&] {
                before = scene();
                pressAt(p.x, p.y);
              },
              [&] {
                continued = true;
                after = scene();
                marks = squares();
                pressBack();
              }});
    playpuzzle();
    EXPECT_EQ(continued, p.expected != effect::back);
    EXPECT_EQ(scorefileexists(), p.expected == effect::submit);
    if (p.expected == effect::nothing) {
      EXPECT_EQ(after, before);
    }
    if (p.expected == effect::select) {
      // The board's left and top edges are 40 and 140 and a cell is 20 wide, so a press at 339,
      // 439 is column 299 / 20 = 14 and row 14.
      const square selected{(p.x - 40) / 20, (p.y - 140) / 20, 0};
      EXPECT_EQ(marks, std::vector<square>{selected});
    }
    if (p.expected == effect::submit) {
      // Nothing was picked, so these squares come from submitting, as many as the puzzle has word
      // letters.
      EXPECT_EQ(marks.size(), 10u);
    }
  }
}

}  // namespace
