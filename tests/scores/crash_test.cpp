// Whatever step of the write fails or is cut short by a crash, the table on
// disk is the old one or the new one, whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "scorefolder.h"
#include "scores/scores.h"

namespace {

const std::string oldtable =
    "AMY 70\nBEN 60\nCAL 55\nMAX 50\nNED 40\nOLA 30\nPIA 20\nQUE 10\nRAY -5\n";

std::string newtable() {
  scoretable table = readtable(oldtable);
  placescore(table, 2, score{"NEW", 45});
  return formattable(table);
}

writestep target;
bool failattarget(writestep step) { return step == target; }
bool killattarget(writestep step) {
  if (step == target) raise(SIGKILL);
  return false;
}

struct stepcase {
  writestep step;
  const char* what;
  bool stops;  // a failure here ends the game
  bool lands;  // the new table is on disk afterwards
};

const stepcase steps[] = {
    {writestep::opentemp, "create the temporary file", true, false},
    {writestep::write, "write", true, false},
    {writestep::fsync, "fsync", true, false},
    {writestep::close, "close", true, false},
    {writestep::rename, "rename", true, false},
    // After the rename the new table is whole; a folder sync that fails
    // only leaves open which table a power loss would keep.
    {writestep::syncfolder, "fsync the folder", false, true},
};

class CrashSafety : public ScoreFolder {
 protected:
  void SetUp() override {
    ScoreFolder::SetUp();
    setplayer("NEW");
  }
};

TEST_F(CrashSafety, AFailedStepLeavesTheOldTableAndNoTemporaryFile) {
  for (const auto& c : steps) {
    SCOPED_TRACE(c.what);
    writefile("Highscores.txt", oldtable);
    target = c.step;
    setwritestephook(failattarget);
    if (c.stops) {
      EXPECT_EXIT(recordscore(2, 45), testing::ExitedWithCode(1), "Highscores.txt");
    } else {
      recordscore(2, 45);
    }
    setwritestephook(nullptr);
    EXPECT_EQ(readfile("Highscores.txt"), c.lands ? newtable() : oldtable);
    EXPECT_FALSE(std::filesystem::exists(tempfilefor("Highscores.txt")));
  }
}

// Runs recordscore in a child that is killed at the start of step.
int crashat(writestep step) {
  pid_t child = fork();
  if (child == 0) {
    target = step;
    setwritestephook(killattarget);
    recordscore(2, 45);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST_F(CrashSafety, AKilledWriterLeavesTheOldTableOrTheNewOne) {
  for (const auto& c : steps) {
    SCOPED_TRACE(c.what);
    writefile("Highscores.txt", oldtable);
    int status = crashat(c.step);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    bool renamed = c.step == writestep::syncfolder;
    EXPECT_EQ(readfile("Highscores.txt"), renamed ? newtable() : oldtable);

    // The next game is not hindered by what the crash left behind.
    setplayer("TOP");
    recordscore(2, 99);
    setplayer("NEW");
    EXPECT_EQ(readtable(readfile("Highscores.txt"))[tableposition(2, 1)], (score{"TOP", 99}));
  }
}

}  // namespace
