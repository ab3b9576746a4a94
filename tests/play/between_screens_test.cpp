// Between two screens: a press counts only on a screen that was fully shown
// when it was made, and leaving a screen takes one repaint.
#include <algorithm>

#include "app/banner.h"
#include "app/menu.h"
#include "help/help.h"
#include "play/game.h"
#include "play/play.h"
#include "play_fixture.h"
#include "scores/scores.h"

using namespace canvas::testing;

namespace {

const MenuScreens realscreens = {playgame, showrules, howtoplay, highscores};
const std::vector<std::string> menulabels = {"Start Game", "Level Description", "How to play",
                                             "View Highscores", "Exit Game"};

class BetweenScreens : public KnownPuzzle {
 protected:
  void TearDown() override {
    onFrame({});
    KnownPuzzle::TearDown();
  }
};

void typename_(const std::string& name) {
  for (char ch : name) typeKey(ch);
  typeKey(13);
}

TEST_F(BetweenScreens, PressesDuringTheBannerActOnNothing) {
  // On the spots of "Exit Game" and "Level Description", in every frame.
  onFrame([] {
    pressAt(250, 450);
    pressAt(250, 300);
  });
  design();
  onFrame({});
  std::vector<std::string> waiting;
  runsteps({[&] {
    waiting = shownMessages();
    pressAt(250, 450);
  }});
  EXPECT_EQ(runmenu(realscreens), 0);
  EXPECT_EQ(waiting, menulabels);
}

int chooserlabelsshown() {
  int shown = 0;
  for (const char* label : {"Choose level:", "Easy", "Medium", "Hard"}) shown += isShown(label);
  return shown;
}

TEST_F(BetweenScreens, ADoubleClickOnEasyGivesABoardWithNoSquareAndTheChooserLeavesAtOnce) {
  std::vector<square> onboard = {{-1, -1, -1}};
  bool boardshown = false;
  int partialframes = 0;
  runsteps({[] { typename_("Dee"); },
            [&] {
              onFrame([&] {
                int shown = chooserlabelsshown();
                partialframes += shown > 0 && shown < 4;
              });
              for (int i = 0; i < 2; ++i) {
                pressAt(250, 250);  // also the board's cell in column 10, row 5
                releaseAt(250, 250);
              }
            },
            [&] {
              boardshown = isShown("seconds left!");
              onboard = squares();
              pressBack();
            }});
  playgame();
  EXPECT_EQ(level, 1);
  EXPECT_TRUE(boardshown);
  EXPECT_TRUE(onboard.empty());
  EXPECT_EQ(partialframes, 0);
}

TEST_F(BetweenScreens, PressesDuringLoadingActOnNothing) {
  int pushed = 0;
  onFrame([&] {
    if (!isShown("Please wait while the wordsearch loads...") && !isShown("Lets Play!")) return;
    ++pushed;
    pressCell(3, 3);
    pressSubmit();
    pressBack();
  });
  std::vector<square> onboard = {{-1, -1, -1}};
  bool submitshown = false;
  runsteps({[&] {
    onFrame({});
    onboard = squares();
    submitshown = isShown("Submit Solution");
    pressBack();
  }});
  playpuzzle();
  EXPECT_GT(pushed, 20);  // the words, the rows and the blinks
  EXPECT_TRUE(onboard.empty());
  EXPECT_TRUE(submitshown);
  EXPECT_FALSE(scorefileexists());
}

// Pressed while the square of the first press is drawn: these presses were
// made on the live board, and act in turn. Those made while the board is
// marked were made on no screen that takes them, and are dropped.
TEST_F(BetweenScreens, PressesDuringLiveRepaintsAllActInOrder) {
  bool pushedontoggle = false, pushedonmarking = false, neededanotherback = false;
  std::vector<square> picked;
  std::vector<std::string> result;
  runsteps({[&] {
              pressCell(0, 0);
              onFrame([&] {
                if (pushedontoggle) return;
                pushedontoggle = true;
                pressCell(1, 0);
                pressCell(0, 0);
              });
            },
            [&] {
              picked = squares();
              // Submitted before the last press, which must then do nothing.
              pressCell(2, 0);
              pressSubmit();
              pressCell(3, 0);
              onFrame([&] {
                if (pushedonmarking || !isShown("Please wait while your score is being calculated"))
                  return;
                pushedonmarking = true;
                pressBack();
              });
            },
            [&] {
              neededanotherback = true;
              result = shownresult();
              pressBack();
            }});
  playpuzzle();
  EXPECT_EQ(picked, (std::vector<square>{{1, 0, 0}}));
  EXPECT_TRUE(pushedonmarking);
  EXPECT_TRUE(neededanotherback);
  ASSERT_FALSE(result.empty());
  EXPECT_EQ(result[0].rfind("You have scored ", 0), 0u);
  auto table = readscores();
  ASSERT_EQ(table.size(), 9u);
  EXPECT_EQ(table[0].s, -3 - 3 - 2 * 10);  // two wrong picks, all ten word letters missed
}

// Whatever is pressed while the board is marked, during its "Please wait..."
// or its marks, is dropped: the result is always shown, and stays.
struct markingcase {
  const char* what;
  std::function<void()> input;
};

const markingcase markingcases[] = {
    {"Back", [] { pressBack(); }},
    {"Exit", [] { pressExit(); }},
    {"Submit's spot", [] { pressSubmit(); }},
    {"a letter", [] { pressCell(3, 2); }},
    {"Escape then Enter",
     [] {
       canvas::testing::pressKey(canvas::KeyEscape);
       canvas::testing::typeKey(13);
     }},
    {"Tab then Space",
     [] {
       canvas::testing::pressKey(canvas::KeyTab);
       canvas::testing::typeKey(' ');
     }},
};

TEST_F(BetweenScreens, PressesDuringTheMarkingAreDropped) {
  for (bool duringwait : {true, false}) {
    for (const auto& c : markingcases) {
      SCOPED_TRACE(testing::Message()
                   << c.what << (duringwait ? " during the wait" : " during the marks"));
      int pushed = 0;
      std::vector<std::string> result, later;
      std::vector<square> marks, latermarks;
      runsteps({[&] {
                  pressCell(2, 2);
                  pressSubmit();
                  onFrame([&] {
                    bool waiting = isShown("Please wait while your score is being calculated");
                    bool marking = false;  // once the picked letter is green
                    for (const square& q : squares()) marking = marking || q.color == 10;
                    if (pushed < 3 && waiting && marking != duringwait) {
                      ++pushed;
                      c.input();
                    }
                  });
                },
                [&] {
                  onFrame({});
                  result = shownresult();
                  marks = squares();
                  pressCell(4, 2);  // the board takes no more
                },
                [&] {
                  later = shownresult();
                  latermarks = squares();
                  pressBack();
                }});
      playpuzzle();
      EXPECT_EQ(pushed, 3);
      ASSERT_EQ(result.size(), 4u);
      EXPECT_EQ(result[1], "Correct letters chosen: 1");
      EXPECT_EQ(later, result);
      EXPECT_EQ(latermarks, marks);
      EXPECT_EQ(readscores()[0].s, 10 - 2 * 9);
      std::filesystem::remove("Highscores.txt");
    }
  }
}

void pressallcells() {
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 15; ++c) pressCell(c, r);
}

struct visit {
  const char* what;
  int menuband;                              // y of the menu button that opens it
  std::vector<std::function<void()>> reach;  // from its first poll to where Back is pressed
  int backx, backy;
};

const visit visits[] = {
    {"level description", 300, {}, 250, 550},
    {"how to play", 350, {}, 250, 550},
    {"high scores", 400, {}, 250, 550},
    {"a fresh board", 250, {[] { typename_("Fay"); }, [] { pressAt(250, 250); }}, 150, 525},
    {"a submitted full board",
     250,
     {[] { typename_("Fay"); }, [] { pressAt(250, 250); }, pressallcells, pressSubmit},
     150,
     525},
};

TEST_F(BetweenScreens, BackToTheMenuTakesOneRepaint) {
  for (const auto& v : visits) {
    SCOPED_TRACE(v.what);
    int atback = 0, frames = -1;
    std::vector<std::string> menu;
    std::vector<std::function<void()>> actions = {[&v] { pressAt(250, v.menuband); }};
    actions.insert(actions.end(), v.reach.begin(), v.reach.end());
    actions.push_back([&] {
      atback = framesShown();
      pressAt(v.backx, v.backy);
    });
    actions.push_back([&] {
      frames = framesShown() - atback;
      menu = shownMessages();
      pressAt(250, 450);
    });
    runsteps(actions);
    EXPECT_EQ(runmenu(realscreens), 0);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(menu, menulabels);
  }
}

}  // namespace
