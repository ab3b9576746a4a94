// Memory running out at any moment of a game: whichever allocation is the
// first to fail, the game ends through its error stop, with the message on
// the window and status 1; never in terminate, a crash or silence.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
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

// Set in a process started for one failure point (--failure-point=N), which
// plays its game and ends; -1 there only counts the game's allocations.
std::optional<long long> failurepoint;

// Where a process for one point was started: a folder of its own that the
// test makes and removes, since the process ends from deep inside the
// game, or by a crash, and never removes its own.
std::filesystem::path startfolder;

class OutOfMemory : public PlayScreen {
 protected:
  void SetUp() override {
    if (messagealone.pixels.empty()) messagealone = drawmessagealone();
    PlayScreen::SetUp();
    if (failurepoint) {
      std::filesystem::path made = std::filesystem::current_path();
      std::filesystem::current_path(startfolder);
      std::filesystem::remove_all(made);
    }
  }
};

// In a process of its own: the games before, then the game, failing from
// the point on. It ends through the error stop, or with status 3 when the
// game met no failure; counting, it writes the allocations made.
[[noreturn]] void playpoint(long long point, int gamesbefore) {
  for (int i = 0; i < gamesbefore; ++i) playboardgame(-1);
  if (point < 0) {
    std::fprintf(stderr, "allocations: %lld\n", playboardgame(-1));
    std::exit(0);
  }
  std::atexit(reportstatus);
  playboardgame(point);
  std::exit(3);  // the game ended without meeting the failure
}

// This test in a fresh process of this program, for one point, in folder:
// a fork of this process could inherit a lock that a library's thread held
// at the fork, and wait for ever. Its standard error goes to folder/err.
pid_t startpoint(long long point, const std::string& folder) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter =
      std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  std::string pointarg = "--failure-point=" + std::to_string(point);
  std::string self = std::filesystem::read_symlink("/proc/self/exe");
  char* args[] = {self.data(), filter.data(), pointarg.data(), nullptr};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addchdir_np(&files, folder.c_str());
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = -1;
  if (posix_spawn(&child, self.c_str(), &files, nullptr, args, environ) != 0) child = -1;
  posix_spawn_file_actions_destroy(&files);
  return child;
}

struct pointend {
  int status = -1;  // as waitpid gives it
  std::string err;
};

std::string readall(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the points, a few processes at a time, and gives how each ended.
std::vector<pointend> runpoints(const std::vector<long long>& points) {
  const std::size_t atonce = 4;
  std::vector<pointend> ends(points.size());
  std::map<pid_t, std::size_t> running;
  auto folder = [](std::size_t i) { return "point-" + std::to_string(i); };
  auto reap = [&] {
    int status = 0;
    pid_t done = waitpid(-1, &status, 0);
    auto found = running.find(done);
    if (found == running.end()) return;
    ends[found->second] = {status, readall(folder(found->second) + "/err")};
    std::filesystem::remove_all(folder(found->second));
    running.erase(found);
  };
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (running.size() >= atonce) reap();
    std::filesystem::create_directory(folder(i));
    pid_t child = startpoint(points[i], folder(i));
    if (child > 0) running[child] = i;
  }
  while (!running.empty()) reap();
  return ends;
}

std::string howended(int status) {
  if (status == -1) return "not started";
  if (WIFEXITED(status)) return "status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "stopped";
}

bool endedwith(const pointend& end, int code) {
  return WIFEXITED(end.status) && WEXITSTATUS(end.status) == code;
}

// What the error stop leaves on standard error: the cause, the message on
// the status line and on the window.
const std::regex stopped(
    "letrivo: [^\n]+\n"
    "(.*\n)*status \"Sorry! Memory Allocation Error. Game will quit in 3 seconds.\" at "
    "250,550\n"
    "(.*\n)*message on screen\n");

// Counts the game's allocations with nothing failing in a process of its
// own, then runs it once for each of them as the first to fail.
void stopsateveryallocation(const char* game, int gamesbefore) {
  if (failurepoint) playpoint(*failurepoint, gamesbefore);
  pointend counted = runpoints({-1}).at(0);
  long long total = -1;
  ASSERT_TRUE(endedwith(counted, 0)) << counted.err;
  ASSERT_EQ(std::sscanf(counted.err.c_str(), "allocations: %lld", &total), 1) << counted.err;
  ASSERT_GT(total, 100);
  std::vector<long long> points;
  for (long long p = 0; p < total; ++p) points.push_back(p);
  std::printf("%s: %lld allocations, every one tried as the first to fail (%s)\n", game, total,
              failing::failsmalloc() ? "operator new and the malloc family" : "operator new");
  std::vector<pointend> ends = runpoints(points);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "first failing allocation: " << i << " of " << total);
    EXPECT_TRUE(endedwith(ends[i], 1)) << howended(ends[i].status) << "\n" << ends[i].err;
    EXPECT_TRUE(std::regex_search(ends[i].err, stopped)) << ends[i].err;
  }
}

// The first game of a run meets the libraries cold: it lays out and draws
// every text and outline of the game for the first time.
TEST_F(OutOfMemory, TheFirstGameStopsAtEveryFailurePoint) {
  stopsateveryallocation("first game", 0);
}

// A later game finds them drawn already, and takes other paths.
TEST_F(OutOfMemory, ALaterGameStopsAtEveryFailurePoint) { stopsateveryallocation("later game", 1); }

}  // namespace

// A process for one failure point is this program with the test's filter and
// --failure-point=N.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  startfolder = std::filesystem::current_path();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--failure-point=", 0) == 0) failurepoint = std::stoll(arg.substr(16));
  }
  return RUN_ALL_TESTS();
}
