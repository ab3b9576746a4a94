// Memory running out at any moment of a game: whichever allocation is the
// first to fail, the game ends through its error stop, with the message on
// the window and status 1; never in terminate, a crash or silence.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "failing_allocator.h"
#include "play/game.h"
#include "play/play.h"
#include "play_fixture.h"

using namespace canvas::testing;

// The puzzle's seed is the calendar clock; a fixed one makes every run of
// the game make the same allocations in the same order.
extern "C" std::time_t time(std::time_t* out) {
  std::time_t fixed = 1700000000;
  if (out) *out = fixed;
  return fixed;
}

namespace {

// One board game: a name, Easy, five presses on the board (one of them
// undone), Submit, and back to the menu once the result is shown.
std::vector<std::function<void()>> boardgame() {
  return {[] {
            for (char ch : std::string("Tester")) typeKey(ch);
            typeKey(13);
          },
          [] { pressAt(250, 250); },
          [] {
            for (auto [c, r] : {std::pair{2, 2}, {3, 2}, {0, 0}, {7, 7}, {7, 7}}) pressCell(c, r);
          },
          [] { pressSubmit(); }, [] { pressBack(); }};
}

// One board game with the allocations numbered from its start, and failing
// from the one numbered firstfailed on. The test's own steps run inside the
// game's polls; what they allocate is not the game's and never fails.
long long playboardgame(long long firstfailed) {
  std::vector<std::function<void()>> steps;
  for (auto& action : boardgame()) {
    steps.push_back([action] {
      failing::paused own;
      action();
    });
  }
  runsteps(steps);
  std::filesystem::remove("Highscores.txt");  // each game writes the table anew
  quitready ready;                            // as the program makes it at its start
  failing::failfrom(firstfailed);
  playgame();
  long long made = failing::counted();
  failing::failfrom(-1);
  return made;
}

const char message[] = "Sorry! Memory Allocation Error. Game will quit in 3 seconds.";

// The lower rows of the message's text cell, which nothing else on the
// game's screens covers: the buttons above it end higher up.
struct cellrows {
  int left = 0, right = 0;
  std::vector<std::uint32_t> pixels;
};

cellrows shownrows(int left, int right) {
  cellrows rows{left, right, {}};
  for (int y = 552; y < 558; ++y) {
    for (int x = left; x < right; ++x) rows.pixels.push_back(pixel(x, y));
  }
  return rows;
}

cellrows messagealone;  // the message as drawn on a blank window

cellrows drawmessagealone() {
  canvas::testing::useHeadless();
  canvas::initCanvas("Letrivo", 500, 600);
  Text alone(250, 550, message);
  ShapeInfo cell = visibleTexts().at(0);
  return shownrows(static_cast<int>(cell.x - cell.width / 2),
                   static_cast<int>(cell.x + cell.width / 2));
}

// Runs as the process ends: the texts that the scene holds on and below the
// status line, and whether the window shows the message there.
void reportstatus() {
  failing::failfrom(-1);
  for (const auto& text : visibleTexts()) {
    if (text.y >= 540)
      std::fprintf(stderr, "status \"%s\" at %g,%g\n", text.text.c_str(), text.x, text.y);
  }
  bool shown = shownrows(messagealone.left, messagealone.right).pixels == messagealone.pixels;
  std::fprintf(stderr, "%s\n", shown ? "message on screen" : "message not on screen");
}

class OutOfMemory : public PlayScreen {
 protected:
  void SetUp() override {
    if (messagealone.pixels.empty()) messagealone = drawmessagealone();
    PlayScreen::SetUp();
  }
};

// Allocations that one whole game makes with nothing failing, counted in a
// child process, so that this one stays as it is: each failure point runs
// in a child of it, from the same state, and makes the same allocations.
long long allocationsinagame() {
  int channel[2];
  if (pipe(channel) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    long long made = playboardgame(-1);
    _exit(write(channel[1], &made, sizeof made) == sizeof made ? 0 : 1);
  }
  long long made = -1;
  if (read(channel[0], &made, sizeof made) != sizeof made) made = -1;
  close(channel[0]);
  close(channel[1]);
  waitpid(child, nullptr, 0);
  return made;
}

// Each point in a child of this process: the game ends through the error
// stop, with the message on the window and status 1.
void stopsateachpoint(const std::vector<long long>& points, long long total) {
  for (long long point : points) {
    SCOPED_TRACE(testing::Message() << "first failing allocation: " << point << " of " << total);
    EXPECT_EXIT(
        {
          std::atexit(reportstatus);
          playboardgame(point);
          std::exit(3);  // the game ended without meeting the failure
        },
        testing::ExitedWithCode(1),
        "letrivo: [^\n]+\n"
        "(.*\n)*status \"Sorry! Memory Allocation Error. Game will quit in 3 seconds.\" at "
        "250,550\n"
        "(.*\n)*message on screen\n");
  }
}

// Runs a game from this process's state once to count its allocations,
// then once for each of them as the first to fail.
void stopsateveryallocation(const char* game) {
  long long total = allocationsinagame();
  ASSERT_GT(total, 100);
  std::vector<long long> points;
  for (long long p = 0; p < total; ++p) points.push_back(p);
  std::printf("%s: %lld allocations, every one tried as the first to fail (%s)\n", game, total,
              failing::failsmalloc() ? "operator new and the malloc family" : "operator new");
  stopsateachpoint(points, total);
}

// The first game of a run meets the libraries cold: it lays out and draws
// every text and outline of the game for the first time.
TEST_F(OutOfMemory, TheFirstGameStopsAtEveryFailurePoint) { stopsateveryallocation("first game"); }

// A later game finds them drawn already, and takes other paths.
TEST_F(OutOfMemory, ALaterGameStopsAtEveryFailurePoint) {
  playboardgame(-1);
  stopsateveryallocation("later game");
}

}  // namespace
