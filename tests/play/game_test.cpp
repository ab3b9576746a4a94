// Whole games: name, level, board, clock, submission, result, and the ways out.
#include "play/game.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "lock_holder.h"
#include "play/play.h"
#include "play_fixture.h"
#include "scores/scores.h"

using namespace canvas::testing;

namespace {

using Game = KnownPuzzle;

// Ends with character 13, the carriage return that Enter sends, so one call both fills in the name
// and confirms it.
void typename_(const std::string& name) {
  for (char ch : name) typeKey(ch);
  typeKey(13);
}

// Builds the four result lines in the order shownresult() gives them, so whole vectors can be
// compared. The points here are the shown ones, with the seconds taken off, which differ from what
// the table records: 8 correct and 2 missed after 50 s show 26 but record 76.
std::vector<std::string> resultfor(int points, int correct, int wrong, int unattempted) {
  return {"You have scored " + std::to_string(points) + " points",
          "Correct letters chosen: " + std::to_string(correct),
          "Wrong letters chosen: " + std::to_string(wrong),
          "Number of correct letters not chosen: " + std::to_string(unattempted)};
}

struct levelchoice {
  int level;
  int y;  // of its button
};

// Plays three full games in one process through playgame(). The steps run while playgame() is
// under way and leave what they saw in locals, which are judged once it has returned.
TEST_F(Game, EachLevelIsPlayedAndRecordedUnderItself) {
  for (auto choice : {levelchoice{1, 250}, levelchoice{2, 300}, levelchoice{3, 350}}) {
    SCOPED_TRACE(testing::Message() << "level " << choice.level);
    // Without this the scores of the round before would still be in the table and could take the
    // places checked below.
    std::filesystem::remove("Highscores.txt");
    std::vector<std::string> listed, lines;
    bool lettersmatch = true;
    runsteps({[&] { typename_("Lev" + std::to_string(choice.level)); },
              [&] { pressAt(250, choice.y); },
              [&] {
                for (const auto& t : visibleTexts()) {
                  // The word list is told apart by place alone: its texts stand at x 425, none
                  // lower than y 420. They are gathered in drawing order, since the comparison
                  // with words below is ordered.
                  if (t.x == 425 && t.y <= 420) listed.push_back(t.text);
                  // Turns a text's position into its cell: x 110, y 190 gives column 3, row 2. It
                  // is worked out for texts outside the grid too, so grid may be indexed only
                  // behind the range check that follows, whose upper bounds 330 and 430 both give
                  // 14.
                  int c = (static_cast<int>(t.x) - 50) / 20, r = (static_cast<int>(t.y) - 150) / 20;
                  if (t.x <= 330 && t.y >= 150 && t.y <= 430)
                    lettersmatch &= t.text == std::string(1, grid[r][c]);
                }
                // Nothing was picked before this press, so the result must count the whole
                // solution as missed.
                pressSubmit();
              },
              [&] {
                lines = shownresult();
                pressBack();
              }});
    playgame();
    EXPECT_EQ(level, choice.level);
    EXPECT_EQ(listed, std::vector<std::string>(words, words + 10));
    EXPECT_TRUE(lettersmatch);
    // With no letter chosen, the missed count is the number of word cells in the puzzle this level
    // loaded, so the expected score is derived from the board and not fixed.
    int missed = static_cast<int>(wordcells().size());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "Number of correct letters not chosen: " + std::to_string(missed));
    auto table = readscores();
    ASSERT_EQ(table.size(), 9u);
    // The table keeps three rows for a level, one level after another: level 1 starts at row 0,
    // level 2 at row 3 and level 3 at row 6. A score filed under the wrong level would therefore
    // be missed here.
    const auto& best = table[3 * (choice.level - 1)];
    EXPECT_EQ(best.name, "Lev" + std::to_string(choice.level));
    // Two points off for a missed letter, and no time penalty: the seconds lower the shown score,
    // not the recorded one.
    EXPECT_EQ(best.s, -2 * missed);
    EXPECT_TRUE(liveShapes().empty());
  }
}

// Two games in a row, both left by Back before a letter is picked. The second checks that nothing
// of the first player's name is carried over.
TEST_F(Game, BackBeforeAnyLetterRecordsNothingAndTheNextGameAsksTheNameAgain) {
  std::vector<std::string> secondprompt;
  runsteps({[] { typename_("First"); }, [] { pressAt(250, 250); }, [] { pressBack(); }});
  playgame();
  EXPECT_FALSE(scorefileexists());
  EXPECT_TRUE(liveShapes().empty());
  runsteps({[&] {
              // Read before anything is typed in the second game, so a name left from the first
              // would show up beside the prompt.
              secondprompt = shownMessages();
              typename_("Second");
            },
            [] { pressAt(250, 300); }, [] { pressBack(); }});
  playgame();
  EXPECT_EQ(secondprompt, std::vector<std::string>{"Enter your name: "});
  EXPECT_STREQ(player.name, "Second");
  EXPECT_FALSE(scorefileexists());
}

TEST_F(Game, BackWithLettersSelectedRemovesEverySquare) {
  // Takes the grid's two opposite corners and the word letter at column 2, row 2, so squares at
  // the edges are covered as well as one inside.
  runsteps({[] { pressCell(0, 0); }, [] { pressCell(14, 14); }, [] { pressCell(2, 2); },
            [] { pressBack(); }});
  playpuzzle();
  EXPECT_TRUE(liveShapes().empty());
  EXPECT_FALSE(scorefileexists());
}

TEST_F(Game, BackAfterSubmissionLeavesTheScoreRecordedOnce) {
  // Submit is pressed twice on purpose: the second press must not add another row, which the check
  // on table[1] would catch.
  runsteps(
      {[] { pressCell(2, 2); }, [] { pressSubmit(); }, [] { pressSubmit(); }, [] { pressBack(); }});
  playpuzzle();
  EXPECT_TRUE(liveShapes().empty());
  auto table = readscores();
  ASSERT_EQ(table.size(), 9u);
  EXPECT_EQ(table[0].name, "Tester");
  // One correct letter gives 10 and the nine missed ones take 2 each, so -8.
  EXPECT_EQ(table[0].s, 10 - 2 * 9);
  EXPECT_NE(table[1].name, "Tester");
}

// Nine rows, three for each level. The first three are low enough that a score of -8 goes in at
// the top and moves A down to second; the 9s lie in the other levels' rows, where they must not
// matter.
const std::string lowtable = "A -50\nB -50\nC -50\nD 9\nE 9\nF 9\nG 9\nH 9\nI 9\n";

// Gives the raw text with no parsing, so a comparison notices even a rewrite that keeps the same
// scores. A file that cannot be opened gives an empty string.
std::string tabletext() {
  std::ifstream in("Highscores.txt");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A reader keeps a shared lock on the table, so the score cannot be written:
// the result is shown all the same, its status line says why the score waits,
// and the game tries the lock again each second while the result is up,
// recording the score at the first second after the reader lets go.
TEST_F(Game, AScoreThatFindsTheTableBusyWaitsOnTheResultAndIsRecordedOnceItIsFree) {
  const std::string& table = lowtable;
  { std::ofstream("Highscores.txt") << table; }
  // The block above has closed its stream by now, so the rows are in the file before the lock is
  // taken. A shared lock refuses an exclusive one but does not stop this test from reading the
  // file.
  holder other = holdlock("Highscores.txt", LOCK_SH);
  // The game's wait for the lock runs for real time, but each of its pauses
  // moves the virtual clock at once, far past the guard's bound.
  canvas::testing::setStuckAfter(1e9);
  std::vector<std::string> waiting, recorded;
  std::string whilewaiting;
  double letgoat = 0, recordedat = 0, waitingwidth = 0;
  // A step that returns false is run again later, and one that returns true is done; act() wraps a
  // plain function as a step that is done after one run. Only the wait for the recording needs the
  // repeating kind.
  runsteps(std::vector<step>{act([] { pressCell(2, 2); }), act(pressSubmit), act([&] {
                               waiting = shownresult();
                               for (const auto& t : visibleTexts()) {
                                 // The status line is the text at y 580. Its width is taken now,
                                 // while it carries the longer wording about the busy table.
                                 if (t.y == 580) waitingwidth = t.width;
                               }
                               whilewaiting = tabletext();
                               // Puts five seconds between the first sight of the waiting result
                               // and the release, so the release comes well after the first try
                               // for the lock.
                               canvas::testing::advance(5);
                             }),
                             act([&] {
                               letgo(other);
                               // Taken right after the release, as the start of the span that must
                               // stay near one second.
                               letgoat = elapsed();
                             }),
                             [&] {
                               // Holds the script here until the shown lines differ from the
                               // waiting ones, so recordedat is the virtual time at which the
                               // change was first seen.
                               if (shownresult() == waiting) return false;
                               recordedat = elapsed();
                               recorded = shownresult();
                               return true;
                             },
                             act(pressBack)});
  playpuzzle();
  ASSERT_EQ(waiting.size(), 4u);
  // rfind with start 0 can match only at the beginning, so this is a prefix test.
  EXPECT_EQ(waiting[0].rfind("You have scored ", 0), 0u) << waiting[0];
  EXPECT_NE(waiting[0].find("; the table is busy, not recorded yet"), std::string::npos)
      << waiting[0];
  EXPECT_LE(waitingwidth, 480) << "the status line runs off the window";
  EXPECT_EQ(whilewaiting, table);
  ASSERT_EQ(recorded.size(), 4u);
  // Once recorded, the line must be the waiting one cut at its semicolon: the same points, with
  // the remark gone.
  EXPECT_EQ(recorded[0], waiting[0].substr(0, waiting[0].find(';')));
  // One second between tries, and a tenth for the frames around it.
  EXPECT_LE(recordedat - letgoat, 1.1);
  auto scores = readscores();
  ASSERT_EQ(scores.size(), 9u);
  EXPECT_EQ(scores[0].name, "Tester");
  EXPECT_EQ(scores[0].s, 10 - 2 * 9);
  EXPECT_EQ(scores[1].name, "A");
}

// The reader never lets go: leaving the result gives the score up and says
// so, and nothing was written.
TEST_F(Game, AScoreStillWaitingWhenTheResultIsLeftIsGivenUpAndSaysSo) {
  { std::ofstream("Highscores.txt") << lowtable; }
  holder other = holdlock("Highscores.txt", LOCK_SH);
  canvas::testing::setStuckAfter(1e9);  // as above
  // Unlike the test before, no step lets go of the lock: three seconds pass on the result and then
  // Back is pressed.
  runsteps(std::vector<step>{act([] { pressCell(2, 2); }), act(pressSubmit),
                             act([] { canvas::testing::advance(3); }), act(pressBack)});
  testing::internal::CaptureStderr();
  playpuzzle();
  std::string err = testing::internal::GetCapturedStderr();
  // Only after playpuzzle() has returned, so whatever tries the game made while the result was up
  // met a held lock.
  letgo(other);
  // The whole output is compared, so the waiting message must come once, however many tries were
  // made, and be followed by the giving up.
  EXPECT_EQ(err,
            "letrivo: score not recorded yet: the score table's lock is kept by another process\n"
            "letrivo: score not recorded: the score table's lock is kept by another process for "
            "as long as the result was shown\n");
  // A score still pending here could be written during a later game.
  EXPECT_FALSE(scorewaiting());
  EXPECT_EQ(tabletext(), lowtable);
}

// Started in a folder that takes no table, as from / or from a launcher
// that found no data folder: the status line says the score is lost, where
// before only standard error did.
TEST_F(Game, AScoreThatNoTableCanTakeSaysSoOnTheResult) {
  // Takes away the folder's write permission, so no table file can be created in it.
  chmod(".", 0555);
  std::vector<std::string> lines;
  double width = 0;
  runsteps(std::vector<step>{act([] { pressCell(2, 2); }), act(pressSubmit), act([&] {
                               lines = shownresult();
                               for (const auto& t : visibleTexts()) {
                                 if (t.y == 580) width = t.width;
                               }
                             }),
                             act(pressBack)});
  testing::internal::CaptureStderr();
  playpuzzle();
  std::string err = testing::internal::GetCapturedStderr();
  // Restored before the first ASSERT, which leaves the test at once on failure and would otherwise
  // keep the folder unwritable for whatever runs next.
  chmod(".", 0700);
  ASSERT_EQ(lines.size(), 4u);
  // The points are 10 - 2 * 9 with no second counted yet, so the shown score equals the one that
  // would have been recorded.
  EXPECT_EQ(lines[0], "You have scored -8 points; not recorded, no table can be made");
  EXPECT_LE(width, 480) << "the status line runs off the window";
  EXPECT_NE(err.find("letrivo: score not recorded, no table can be made: "), std::string::npos)
      << err;
  EXPECT_FALSE(scorefileexists());
}

// One row of the table below. The cells in picked are column first, then row. The result holds the
// score with the seconds taken off, while recorded holds it without them.
struct submission {
  const char* what;
  std::vector<std::pair<int, int>> picked;
  int taken;  // seconds before the press on Submit
  // What the clock shows after submission, which stops at 120 even when taken is more.
  std::string timetaken;
  std::vector<std::string> result;
  int recorded;
};

TEST_F(Game, SubmissionMarksScoresAndRecords) {
  auto allwordcells = wordcells();
  // Leaves two of the ten word cells unpicked, for the two missed letters of the third case.
  std::vector<std::pair<int, int>> eightofthem(allwordcells.begin(), allwordcells.begin() + 8);
  // A correct letter gives 10, a wrong one takes 3, a missed one takes 2, and the shown score also
  // loses one point a second. Eight correct and two missed make 80 - 4 = 76 recorded, and 76 - 50
  // = 26 shown. In the last case 125 s count as 120, so -8 becomes -128.
  const submission submissions[] = {
      {"nothing picked", {}, 20, "20", resultfor(-20 - 20, 0, 0, 10), -20},
      {"the word letters after 30 s", wordcells(), 30, "30", resultfor(100 - 30, 10, 0, 0), 100},
      {"8 correct, 2 missed, 50 s", eightofthem, 50, "50", resultfor(26, 8, 0, 2), 76},
      {"37 seconds left", {{0, 0}}, 83, "83", resultfor(-3 - 20 - 83, 0, 1, 10), -23},
      {"after the time is up", {{2, 2}}, 125, "120", resultfor(10 - 18 - 120, 1, 0, 9), -8},
  };
  for (const auto& s : submissions) {
    SCOPED_TRACE(s.what);
    std::filesystem::remove("Highscores.txt");
    double startsecond = 0;
    std::vector<std::string> lines;
    std::string taken;
    std::vector<square> marks;
    std::vector<step> steps;
    // The cell is captured by value because the loop variable is gone by the time the step runs.
    for (auto cell : s.picked) steps.push_back(act([cell] { pressCell(cell.first, cell.second); }));
    // Must come before the timed step, which counts its seconds from startsecond.
    steps.push_back(syncclock(startsecond));
    steps.push_back(at(startsecond, s.taken));
    steps.push_back(act(pressSubmit));
    // Everything is read before Back is pressed, since leaving the game takes its shapes off the
    // screen.
    steps.push_back(act([&] {
      lines = shownresult();
      taken = clocknumber();
      marks = squares();
      EXPECT_TRUE(isShown("Time taken: "));
      EXPECT_FALSE(isShown("Submit Solution"));
      pressBack();
    }));
    runsteps(std::move(steps));
    playpuzzle();
    EXPECT_EQ(lines, s.result);
    EXPECT_EQ(taken, s.timetaken);
    for (const auto& m : marks) {
      // '#' stands for a cell that belongs to no word. gridsolution is indexed row first, while
      // the picked pairs are column first, hence the swapped order in the search below.
      bool word = gridsolution[m.r][m.c] != '#';
      bool pickedcell =
          std::find(s.picked.begin(), s.picked.end(), std::pair{m.c, m.r}) != s.picked.end();
      // Goes by the picks first: a square on an unpicked cell must have colour 0, a picked word
      // letter 10 and another picked letter 12. In the case that picks only column 0, row 0, that
      // cell must be 12.
      EXPECT_EQ(m.color, !pickedcell ? 0 : word ? 10 : 12) << "cell " << m.c << ", " << m.r;
    }
    auto table = readscores();
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table[0].name, "Tester");
    EXPECT_EQ(table[0].s, s.recorded);
  }
}

TEST_F(Game, PressesAfterSubmissionChangeNothing) {
  // The first and third spots lie at the outer corners of the grid, whose cells reach 10 to either
  // side of their centres; the second is inside it. The last three are on and around 425, 460, the
  // centre of Submit.
  std::vector<std::pair<int, int>> spots = {{40, 140},  {200, 300}, {339, 439},
                                            {375, 460}, {425, 460}, {475, 480}};
  // One snapshot shared by the steps through copies of the pointer, each pair of steps overwriting
  // it.
  auto before = std::make_shared<decltype(scene())>();
  std::vector<std::function<void()>> actions = {[] { pressCell(2, 2); }, [] { pressSubmit(); }};
  for (auto spot : spots) {
    // Plain copies: not every compiler captures a structured binding.
    int x = spot.first, y = spot.second;
    // The scene is taken just before the press and compared only in the next step, after the game
    // has had its turn to react.
    actions.push_back([before, x, y] {
      *before = scene();
      pressAt(x, y);
    });
    actions.push_back(
        [before, x, y] { EXPECT_EQ(scene(), *before) << "press at " << x << ", " << y; });
  }
  actions.push_back([] { pressBack(); });
  runsteps(actions);
  playpuzzle();
  auto table = readscores();
  ASSERT_EQ(table.size(), 9u);
  EXPECT_EQ(table[0].s, -8);
  EXPECT_NE(table[1].name, "Tester");
}

TEST_F(Game, BoardPressesAfterTimeUpChangeNothing) {
  auto before = std::make_shared<decltype(scene())>();
  // One second past the 120 the clock runs for.
  runsteps({[] { advance(121); },
            [before] {
              EXPECT_TRUE(isShown("Time's up! Click on Submit Solution to continue."));
              *before = scene();
              pressCell(3, 3);
            },
            [before] {
              EXPECT_EQ(scene(), *before);
              pressSubmit();
            },
            [] {
              EXPECT_EQ(clocknumber(), "120");
              // No correct and no wrong letter: the press on the board was not counted. Ten missed
              // letters and the full 120 seconds make -140.
              EXPECT_EQ(shownresult(), resultfor(-20 - 120, 0, 0, 10));
              pressBack();
            }});
  playpuzzle();
}

TEST_F(Game, KeysWithoutAMeaningChangeNothing) {
  auto before = std::make_shared<decltype(scene())>();
  runsteps({[before] {
              *before = scene();
              // Letters jump and the digits 1 to 4 read the board: not these.
              for (char ch : std::string("\b%=+09")) typeKey(ch);
              // A release and a drag with no press before them, which must not act as a click.
              releaseAt(100, 200);
              dragTo(120, 220);
            },
            [before] {
              EXPECT_EQ(scene(), *before);
              pressBack();
            }});
  playpuzzle();
}

TEST_F(Game, ShowsTheBoardButtonsAndClockAfterLetsPlay) {
  std::vector<std::string> shownatstart;
  runsteps({[&] {
    // The first step runs when the board is ready for input, by which time the opening status line
    // must be gone.
    shownatstart = shownMessages();
    pressBack();
  }});
  playpuzzle();
  EXPECT_FALSE(std::count(shownatstart.begin(), shownatstart.end(), "Lets Play!"));
  for (const char* text :
       {"Back to main menu", "Exit", "Submit Solution", "seconds left!", "120", "WORDA"})
    EXPECT_EQ(std::count(shownatstart.begin(), shownatstart.end(), text), 1) << text;
}

// The status line blinks three times as the board comes up and as the
// marking begins: hidden for the blink's pause, then shown for as long,
// each change taking its one shown frame. Seen on the virtual clock, each
// change's time after the one before, from the first hiding on.
TEST_F(Game, EachBlinkHidesAndShowsItsLineThreeTimesForItsPause) {
  const struct {
    const char* line;
    double pause;
  } blinks[] = {{"Lets Play!", 0.25}, {"Please wait while your score is being calculated", 0.3}};
  // Entry 0 is the line's first showing, entry 1 its first hiding, and from there showing and
  // hiding alternate.
  std::vector<double> changes[2];  // when each line was hidden or shown anew
  bool shown[2] = {false, false};
  onFrame([&] {
    for (int i = 0; i < 2; ++i) {
      // Frames that leave a line as it was add nothing, so the list holds changes only.
      if (isShown(blinks[i].line) == shown[i]) continue;
      shown[i] = !shown[i];
      changes[i].push_back(elapsed());
    }
  });
  runsteps({[] { pressSubmit(); }, [] { pressBack(); }});
  playpuzzle();
  // Takes the hook away before the locals it refers to go out of scope.
  onFrame({});
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(blinks[i].line);
    // Shown, then hidden and shown again three times.
    ASSERT_GE(changes[i].size(), 7u);
    // Starts at 2 because the gap between changes 0 and 1 is how long the line stood before
    // blinking. The five gaps after it are one pause and one frame each: 0.25 + 1/60 s for the
    // first line.
    for (std::size_t c = 2; c < 7; ++c)
      EXPECT_NEAR(changes[i][c] - changes[i][c - 1], blinks[i].pause + 1.0 / 60, 1e-6)
          << "change " << c;
  }
}

// From the moment the game takes a press on a letter to its square on
// screen: one repaint, and no time beyond that one shown frame.
TEST_F(Game, AClickOnALetterIsShownInOneRepaint) {
  int pressframes = 0, squareframes = -1;
  double presstime = 0, squaretime = -1;
  onFrame([&] {
    // The -1 means not seen yet, so only the first frame with the square on it is noted.
    if (squareframes < 0 && squares().size() == 1) {
      squareframes = framesShown();
      squaretime = elapsed();
    }
  });
  runsteps({[&] {
              // Both readings are taken just before the press, so the difference counts from
              // there.
              pressframes = framesShown();
              presstime = elapsed();
              pressCell(7, 7);
            },
            [] { pressBack(); }});
  playpuzzle();
  onFrame({});
  EXPECT_EQ(squareframes - pressframes, 1);
  EXPECT_NEAR(squaretime - presstime, 1.0 / 60, 1e-9);
}

// The farewell slides the text from x 200 to x 300 before the program ends.
void reportfarewell() {
  // Writes to standard error because that is the output EXPECT_EXIT matches. Only the two ends of
  // the slide are reported; the frames between them print nothing.
  onFrame([] {
    for (const auto& t : visibleTexts()) {
      if (t.text == "Thank you for playing!" && t.y == 580 && (t.x == 200 || t.x == 300))
        std::fprintf(stderr, "farewell at %g\n", t.x);
    }
  });
}

TEST_F(Game, ExitEndsTheProgramInEveryState) {
  struct state {
    const char* what;
    std::vector<std::function<void()>> reach;
    bool recorded;
  };
  const state states[] = {
      {"playing", {}, false},
      {"playing with letters picked", {[] { pressCell(2, 2); }, [] { pressCell(0, 0); }}, false},
      {"time up", {[] { advance(121); }}, false},
      {"submitted", {[] { pressCell(2, 2); }, [] { pressSubmit(); }}, true},
  };
  for (const auto& s : states) {
    SCOPED_TRACE(s.what);
    // The file outlives the child process, so one left by an earlier state would spoil the check
    // at the end of the loop.
    std::filesystem::remove("Highscores.txt");
    auto actions = s.reach;
    actions.push_back([] {
      // Set up just before Exit is pressed, within the child process, so it needs no removal: the
      // process ends with it in place.
      reportfarewell();
      pressExit();
    });
    // The statement runs in a child process that must exit with 0. The pattern wants the start of
    // the slide before its end and allows further lines in between.
    EXPECT_EXIT(
        {
          runsteps(actions);
          playpuzzle();
        },
        testing::ExitedWithCode(0), "farewell at 200\n(.|\n)*farewell at 300\n");
    EXPECT_EQ(scorefileexists(), s.recorded);
  }
}

}  // namespace
