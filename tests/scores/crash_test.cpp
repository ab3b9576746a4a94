// Whatever step of the write fails or is cut short by a crash, the table on
// disk reads as the old one or the new one, whole. In a read-only folder the
// file is written in place, and the new text goes in before the file is cut
// to its length, so that even then a crash between steps leaves a table.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "scorefolder.h"
#include "scores/scores.h"

namespace {

// The new entry pushes out the long name, so the new text is shorter and a
// file written in place but not yet cut keeps a tail of the old one.
const std::string oldtable =
    "AMY 70\nBEN 60\nCAL 55\nMAX 50\nNED 40\nOLA-FROM-OSLO 30\nPIA 20\nQUE 10\nRAY -5\n";

std::string newtable() { return withnewplaced(oldtable); }

writestep target;
int failattarget(writestep step) { return step == target ? EIO : 0; }
int killattarget(writestep step) {
  if (step == target) raise(SIGKILL);
  return 0;
}

struct stepcase {
  writestep step;
  const char* what;
  bool inplace;      // the folder is read-only, so the file is written in place
  bool stops;        // a failure here ends the game
  bool lands;        // a failure here leaves the new table
  bool killedlands;  // a kill here leaves the new table
};

const stepcase steps[] = {
    {writestep::opentemp, "create the temporary file", false, true, false, false},
    {writestep::write, "write", false, true, false, false},
    {writestep::fsync, "fsync", false, true, false, false},
    {writestep::close, "close", false, true, false, false},
    {writestep::rename, "rename", false, true, false, false},
    // After the rename the new table is whole; a folder sync that fails
    // only leaves open which table a power loss would keep.
    {writestep::syncfolder, "fsync the folder", false, false, true, true},
    {writestep::openfile, "open the file in place", true, true, false, false},
    {writestep::overwrite, "write in place", true, true, false, false},
    // The new text is in: what follows it is past the ninth line.
    {writestep::truncate, "cut the file to the new text", true, true, true, true},
    {writestep::fsyncfile, "fsync the file in place", true, true, true, true},
};

// Root would write into a read-only folder, but the permission bits make
// the game write in place all the same.
void setfolderwritable(const std::string& folder, bool writable) {
  chmod(folder.c_str(), writable ? 0700 : 0555);
}

void expecttable(bool isnew) {
  std::string file = readfile("Highscores.txt");
  EXPECT_EQ(readtable(file), readtable(isnew ? newtable() : oldtable));
  if (!isnew) {
    EXPECT_EQ(file, oldtable);
  }
}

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
    setfolderwritable(folder(), !c.inplace);
    target = c.step;
    setwritestephook(failattarget);
    if (c.stops) {
      EXPECT_EXIT(recordscore(2, 45), testing::ExitedWithCode(1), "Highscores.txt");
    } else {
      recordscore(2, 45);
    }
    setwritestephook(nullptr);
    expecttable(c.lands);
    EXPECT_FALSE(tempfileleft());
    setfolderwritable(folder(), true);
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
    setfolderwritable(folder(), !c.inplace);
    int status = crashat(c.step);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    expecttable(c.killedlands);

    // The next game is not hindered by what the crash left behind.
    setplayer("TOP");
    recordscore(2, 99);
    setplayer("NEW");
    EXPECT_EQ(readtable(readfile("Highscores.txt"))[tableposition(2, 1)], (score{"TOP", 99}));
    setfolderwritable(folder(), true);
  }
}

// A kill during the write leaves the temporary copy. The next game of the
// same user removes it once it is older than any write takes, and never
// while a game of theirs could still be writing it.
TEST_F(CrashSafety, TheCopyAKilledWriterLeftIsRemovedOnceItIsOld) {
  writefile("Highscores.txt", oldtable);
  int status = crashat(writestep::fsync);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_TRUE(tempfileleft());
  setplayer("TOP");
  recordscore(2, 99);
  EXPECT_TRUE(tempfileleft()) << "a copy that may still be written was removed";
  for (const auto& item : std::filesystem::directory_iterator(".")) {
    if (!item.path().filename().string().starts_with(tempprefixfor("Highscores.txt"))) continue;
    std::filesystem::last_write_time(item.path(),
                                     std::filesystem::file_time_type::clock::now() -
                                         std::chrono::seconds(leftoverageseconds + 60));
  }
  recordscore(2, 98);
  EXPECT_FALSE(tempfileleft());
  EXPECT_EQ(readtable(readfile("Highscores.txt"))[tableposition(2, 2)], (score{"TOP", 98}));
}

}  // namespace
