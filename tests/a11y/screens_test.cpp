// The tree each of the game's screens shows a screen reader, read while the
// screen polls, and that nothing of a screen stays once it has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/menu.h"
#include "help/help.h"
#include "play/game.h"
#include "play/play.h"
#include "play_fixture.h"
#include "scores/scores.h"
#include "tree_outline.h"

using namespace canvas::testing;
using V = std::vector<std::string>;

namespace {

using Screens = KnownPuzzle;

const V kMenu = {"push button 'Start Game'", "push button 'Level Description'",
                 "push button 'How to play'", "push button 'View Highscores'",
                 "push button 'Exit Game'"};

V focusedAt(V lines, std::size_t at) {
  lines[at] += " focused";
  return lines;
}

TEST_F(Screens, MenuButtonsTakeTheFocusAsTheRingMovesAndAHelpScreenLeavesNothing) {
  V before, shown, moved, help, back;
  MenuScreens screens{[] {}, showrules, [] {}, [] {}};
  runsteps({[&] {
              before = screenOutline();
              pressKey(canvas::KeyDown);  // the first key only shows the focus
            },
            [&] {
              shown = screenOutline();
              pressKey(canvas::KeyDown);
            },
            [&] {
              moved = screenOutline();
              typeKey(13);
            },
            [&] {
              help = screenOutline();
              pressKey(canvas::KeyEscape);
            },
            [&] {
              back = screenOutline();
              pressAt(250, 450);
            }});
  runmenu(screens);
  EXPECT_EQ(before, kMenu);
  EXPECT_EQ(shown, focusedAt(kMenu, 0));
  EXPECT_EQ(moved, focusedAt(kMenu, 1));
  ASSERT_GE(help.size(), 3u);
  EXPECT_EQ(help.front(), "label 'Description of levels:'");
  // The lines are one read-only text, with the focus, which a screen
  // reader's say-all reads to its last line; the button stays a button.
  EXPECT_EQ(help[1].rfind("text '' text 'There are three levels in the game.\nIn each level", 0),
            0u)
      << help[1];
  EXPECT_EQ(help[1].substr(help[1].size() - 21), "\nGood Luck!\n' focused");
  EXPECT_EQ(help.back(), "push button 'Back to main menu'");
  EXPECT_EQ(std::count(help.begin(), help.end(), "label ''"), 0);
  // Back by a key: the menu again, the focus on the button that opened the screen.
  EXPECT_EQ(back, focusedAt(kMenu, 1));
}

TEST_F(Screens, NameEntryIsATextFieldHoldingTheTypedName) {
  V empty, typed, erased;
  runsteps({[&] {
              empty = screenOutline();
              for (char ch : std::string("Ann")) typeKey(ch);
            },
            [&] {
              typed = screenOutline();
              typeKey(8);
            },
            [&] {
              erased = screenOutline();
              typeKey(13);
            }});
  entername();
  EXPECT_EQ(empty, (V{"text 'Enter your name:' focused"}));
  EXPECT_EQ(typed, (V{"text 'Enter your name:' text 'Ann' focused"}));
  EXPECT_EQ(erased, (V{"text 'Enter your name:' text 'An' focused"}));
}

// The caption labels the three buttons, as a label beside a GTK button
// does: a screen reader says it with the button the focus comes to.
TEST_F(Screens, LevelChooserIsItsCaptionAndThreeButtonsItLabels) {
  AccessibleInfo shown;
  runsteps({[&] {
    shown = accessibleTree();
    typeKey('m');
  }});
  chooselevel();
  V lines;
  for (const auto& child : shown.children) lines.push_back(outlineOf(child) + child.labelledBy);
  EXPECT_EQ(lines, (V{"label 'Choose level:'", "push button 'Easy' by 'Choose level:'",
                      "push button 'Medium' by 'Choose level:'",
                      "push button 'Hard' by 'Choose level:'"}));
}

// The listing is one read-only text with the focus, in screen order, which
// a screen reader's say-all reads through; the button stays a button.
TEST_F(Screens, ViewerListingIsOneTextInScreenOrder) {
  V none, listed;
  runsteps({[&] {
    none = screenOutline();
    pressKey(canvas::KeyEscape);
  }});
  highscores();
  EXPECT_EQ(none, (V{"text '' text 'No Highscores Available\n' focused",
                     "push button 'Back to Main Menu'"}));

  FILE* file = std::fopen("Highscores.txt", "w");
  ASSERT_NE(file, nullptr);
  std::fputs("Ann 90\n-\n-\nBob 40\n-\n-\n-\n-\n-\n", file);
  std::fclose(file);
  runsteps({[&] {
    listed = screenOutline();
    pressKey(canvas::KeyEscape);
  }});
  highscores();
  ASSERT_EQ(listed.size(), 2u);
  const std::string& text = listed[0];
  EXPECT_EQ(text.rfind("text '' text 'Highscores:\nEasy:\n", 0), 0u) << text;
  std::size_t ann = text.find("Ann"), medium = text.find("\nMedium:\n"), bob = text.find("Bob");
  EXPECT_LT(ann, medium);
  EXPECT_LT(medium, bob);
  EXPECT_NE(bob, std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 10), "\n' focused");
  EXPECT_EQ(listed[1], "push button 'Back to Main Menu'");
}

std::vector<canvas::testing::AccessibleInfo> cellsOf(const AccessibleInfo& tree) {
  const AccessibleInfo* table = childWithRole(tree, "table");
  return table ? table->children : std::vector<AccessibleInfo>{};
}

// The ten word letters lie in row 2, columns 2 to 11: a pick of two of them
// and of one other letter, then the marking.
TEST_F(Screens, BoardIsATableOfLettersWithTheWordsClockPicksAndMarks) {
  AccessibleInfo playing, cursor, marked;
  V result;
  runsteps({[&] {
              playing = accessibleTree();
              pressCell(2, 2);
              pressCell(3, 2);
              pressCell(0, 0);
              // The click put the cursor on (0, 0): each Right moves it on.
              pressKey(canvas::KeyRight);
              pressKey(canvas::KeyRight);
            },
            [&] {
              cursor = accessibleTree();
              pressSubmit();
            },
            [&] {
              marked = accessibleTree();
              result = screenOutline();
              pressBack();
            }});
  playpuzzle();

  auto cells = cellsOf(playing);
  ASSERT_EQ(cells.size(), 225u);
  bool lettersmatch = true;
  for (const auto& cell : cells) {
    lettersmatch &= cell.name == std::string(1, grid[cell.row][cell.column]) + ", row " +
                                     std::to_string(cell.row + 1) + ", column " +
                                     std::to_string(cell.column + 1);
  }
  EXPECT_TRUE(lettersmatch);
  EXPECT_EQ(cells[14].row, 0);
  EXPECT_EQ(cells[14].column, 14);
  const AccessibleInfo* list = childWithRole(playing, "list");
  ASSERT_NE(list, nullptr);
  V listed;
  for (const auto& item : list->children) listed.push_back(item.name);
  EXPECT_EQ(listed, V(words, words + 10));
  V top;
  for (const auto& child : playing.children) top.push_back(child.role + " '" + child.name + "'");
  EXPECT_EQ(top,
            (V{"table ''", "list ''", "label '120 seconds left!'", "push button 'Submit Solution'",
               "push button 'Back to main menu'", "push button 'Exit'"}));

  auto now = cellsOf(cursor);
  ASSERT_EQ(now.size(), 225u);
  EXPECT_TRUE(now[0].selected);
  EXPECT_TRUE(now[2 * 15 + 2].selected && now[2 * 15 + 3].selected);
  EXPECT_FALSE(now[2 * 15 + 4].selected);
  EXPECT_TRUE(now[2].focused);  // two to the right of (0, 0), pressed last
  EXPECT_EQ(std::count_if(now.begin(), now.end(), [](auto& c) { return c.focused; }), 1);

  auto after = cellsOf(marked);
  ASSERT_EQ(after.size(), 225u);
  EXPECT_EQ(after[0].name, "A wrong, row 1, column 1");
  EXPECT_EQ(after[2 * 15 + 2].name, "A correct, row 3, column 3");
  EXPECT_TRUE(after[2 * 15 + 2].selected);
  EXPECT_EQ(after[2 * 15 + 4].name, "C missed, row 3, column 5");
  EXPECT_FALSE(after[2 * 15 + 4].selected);
  EXPECT_EQ(after[1].name, "B, row 1, column 2");
  EXPECT_NE(std::find(result.begin(), result.end(), "label 'Correct letters chosen: 2'"),
            result.end());
  EXPECT_NE(std::find(result.begin(), result.end(), "label 'Wrong letters chosen: 1'"),
            result.end());
  EXPECT_EQ(std::count(result.begin(), result.end(), "push button 'Submit Solution'"), 0);
  EXPECT_NE(std::find_if(result.begin(), result.end(),
                         [](const std::string& l) { return l.find("You have scored") != l.npos; }),
            result.end());
  // Gone with the screen.
  EXPECT_EQ(screenOutline(), V{});
}

// The clock's label changes at the steps the screen shows, not every second.
TEST_F(Screens, ClockLabelChangesOnlyAtTheShownSteps) {
  V names;
  double start = 0;
  auto note = [&] {
    for (const auto& child : accessibleTree().children) {
      if (child.live && (names.empty() || names.back() != child.name)) names.push_back(child.name);
    }
  };
  std::vector<step> steps = {syncclock(start)};
  for (int taken = 11; taken <= 121; ++taken) {
    steps.push_back(at(start, taken));
    steps.push_back(act(note));
  }
  steps.push_back(act(pressBack));
  runsteps(std::move(steps));
  playpuzzle();
  EXPECT_EQ(names,
            (V{"110 seconds left!", "100 seconds left!", "90 seconds left!", "80 seconds left!",
               "70 seconds left!", "60 seconds left!", "50 seconds left!", "40 seconds left!",
               "30 seconds left!", "20 seconds left!", "Hurry! Only 10 seconds left!",
               "Time's up! Click on Submit Solution to continue."}));
}

std::string focusedName(const AccessibleInfo& node) {
  if (node.focused) return node.name;
  for (const auto& child : node.children) {
    std::string found = focusedName(child);
    if (!found.empty()) return found;
  }
  return "";
}

// What a player who cannot see the board hears beyond the focus: the words
// as it comes, the reading keys, the letter jump, each pick and drop, the
// result; then the words and the marked grid reached by Tab. Row 0 reads A
// to O, row 1 P to Z and A to D, row 2 E F, then the word letters A to J
// from column 2, then Q R S.
TEST_F(Screens, TheBoardSaysItsWordsPicksLinesAndResult) {
  std::vector<V> said;
  V focus;
  auto hear = [&] { said.push_back(takeAnnouncements()); };
  auto look = [&] { focus.push_back(focusedName(accessibleTree())); };
  runsteps({[&] {
              hear();
              pressCell(14, 14);  // picks Q and puts the cursor there
              releaseAt(cellx(14), celly(14));
            },
            [&] {
              hear();
              typeKey('a');  // round to the first A
            },
            [&] {
              look();
              typeKey('c');
            },
            [&] {
              look();
              typeKey('c');
            },
            [&] {
              look();
              typeKey('c');
            },
            [&] {
              look();
              hear();
              typeKey('1');
              typeKey('1', true);  // held: read once
              typeKey('2');
              typeKey(' ');
              pressKey(canvas::KeyRight);
              pressKey(canvas::KeyRight, false, true);
              pressKey(canvas::KeyRight, false, true);
              typeKey(13);  // ends the run
              typeKey(' ');
              typeKey('4');
            },
            [&] {
              hear();
              pressKey(canvas::KeyTab);
            },
            [&] {
              look();
              pressKey(canvas::KeyDown);
            },
            [&] {
              look();
              pressKey(canvas::KeyTab);
            },
            [&] {
              look();
              typeKey(13);  // Submit
            },
            [&] {
              hear();
              look();
              pressKey(canvas::KeyTab);
              pressKey(canvas::KeyTab);
            },
            [&] {
              look();
              pressKey(canvas::KeyLeft);
              typeKey(' ');  // picks nothing now
            },
            [&] {
              look();
              hear();
              pressBack();
            }});
  playpuzzle();
  ASSERT_EQ(said.size(), 6u);
  EXPECT_EQ(said[0], V{"Find these ten words: WORDA, WORDB, WORDC, WORDD, WORDE, WORDF, WORDG, "
                       "WORDH, WORDI, WORDJ. Arrows move, a letter jumps to the next one, Space "
                       "picks. 1 reads the row, 2 the column, 3 the words, 4 the time left."});
  EXPECT_EQ(said[1], V{"Q picked"});
  EXPECT_EQ(said[2], V{});  // a jump is heard as the focus moves
  EXPECT_EQ(said[3],
            (V{"Row 3: E F A B C D E F G H I J Q R S", "Column 5: E T C X M B Q F U J Y N C R G",
               "C picked", "3 letters picked: D E F", "F dropped", "120 seconds left"}));
  EXPECT_EQ(said[4], V{"Correct letters chosen: 3. Wrong letters chosen: 1. Number of correct "
                       "letters not chosen: 7. You have scored 13 points."});
  EXPECT_EQ(said[5], V{});
  EXPECT_EQ(focus,
            (V{"A, row 1, column 1", "C, row 1, column 3", "C, row 2, column 14",
               "C, row 3, column 5", "WORDA", "WORDB", "Submit Solution", "Back to main menu",
               "F missed, row 3, column 8", "E correct, row 3, column 7"}));
}

}  // namespace
