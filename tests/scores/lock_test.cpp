// A lock on the table kept by another process, a game or a reader, for as
// long as it likes: the game goes on to its result with its score waiting
// and the table as it was, records the score at the first try after the lock
// is let go, and closing the window still ends the game while it waits.
#include <dlfcn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "gfx/testing.h"
#include "lock_holder.h"
#include "scorefolder.h"
#include "scores/recordtable.h"
#include "scores/scores.h"
#include "scores/tablefile.h"
#include "watchdog.h"

namespace {

const std::string& table = ninescores;

struct keptlock {
  const char* what;
  const char* file;
  int kind;
};

const keptlock keptlocks[] = {
    {"another game's lock on the lock file", "Highscores.txt.lock", LOCK_EX},
    {"a reader's shared lock on the lock file", "Highscores.txt.lock", LOCK_SH},
    {"a reader's shared lock on the table", "Highscores.txt", LOCK_SH},
};

class LockHeldElsewhere : public ScoreFolder {};

TEST_F(LockHeldElsewhere, TheScoreWaitsAndIsRecordedOnceTheLockIsLetGo) {
  setplayer("NEW");
  for (const auto& c : keptlocks) {
    SCOPED_TRACE(c.what);
    writefile("Highscores.txt", table);
    writefile("Highscores.txt.lock", "");
    holder other = holdlock(c.file, c.kind);
    testing::internal::CaptureStderr();
    recordscore(2, 45);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("letrivo: score not recorded yet: ") + lockbusycause + "\n");
    EXPECT_TRUE(scorewaiting());
    EXPECT_FALSE(retryscore());
    EXPECT_EQ(readfile("Highscores.txt"), table);
    letgo(other);
    EXPECT_TRUE(retryscore());
    EXPECT_FALSE(scorewaiting());
    EXPECT_EQ(readfile("Highscores.txt"), withnewplaced(table));
  }
}

TEST_F(LockHeldElsewhere, ClosingTheWindowEndsTheGameWhileItWaits) {
  setplayer("NEW");
  writefile("Highscores.txt", table);
  holder other = holdlock(lockfilefor("Highscores.txt"));
  outcome recorded = runbounded(
      [] {
        canvas::testing::closeWindow();
        recordscore(2, 45);
      },
      30);
  letgo(other);
  EXPECT_TRUE(recorded.exitedwith(0)) << recorded.err;
  EXPECT_EQ(recorded.err, "");
  EXPECT_EQ(readfile("Highscores.txt"), table);
}

const std::string waitsline =
    std::string("letrivo: score not recorded yet: ") + lockbusycause + "\n";

TEST_F(LockHeldElsewhere, ClosingTheWindowWhileTheScoreWaitsSaysItWasGivenUp) {
  setplayer("NEW");
  writefile("Highscores.txt", table);
  holder other = holdlock(lockfilefor("Highscores.txt"));
  outcome left = runbounded(
      [] {
        recordscore(2, 45);
        canvas::testing::closeWindow();
        XEvent e;
        canvas::checkEvent(e);
        std::_Exit(4);  // the close did not end the game
      },
      30);
  letgo(other);
  EXPECT_TRUE(left.exitedwith(0)) << left.err;
  EXPECT_EQ(left.err, waitsline + "letrivo: score not recorded: " + lockbusycause +
                          " for as long as the result was shown\n");
  EXPECT_EQ(readfile("Highscores.txt"), table);
}

// While the score waits a co-player puts a table of their own in place,
// which this player may not write: the retry gives the score up and the
// result stays, where the first try would have stopped the game.
TEST_F(LockHeldElsewhere, ARetryThatFindsTheTableUnwritableGivesTheScoreUp) {
  setplayer("NEW");
  writefile("Highscores.txt", table);
  holder other = holdlock(lockfilefor("Highscores.txt"));
  const std::string theirs = "MAX 90\n";
  outcome retried = runbounded(
      [&theirs] {
        recordscore(2, 45);
        writefile("theirs", theirs);
        chmod("theirs", 0444);
        if (std::rename("theirs", "Highscores.txt") != 0) std::_Exit(5);
        std::_Exit(retryscore() && !scorewaiting() && scorelost() ? 0 : 6);
      },
      30);
  letgo(other);
  EXPECT_TRUE(retried.exitedwith(0)) << retried.err;
  EXPECT_EQ(retried.err,
            waitsline +
                "letrivo: score not recorded, given up: Highscores.txt: read-only (owner "
                "may not write)\n");
  EXPECT_EQ(readfile("Highscores.txt"), theirs);
}

// Another game that replaces the table between this one's open of it and
// its lock, for as many of this game's locks of the table as are left:
// flock is this program's own, ahead of the C library's.
int replacementsleft = 0;

bool isthetable(int fd) {
  struct stat opened {
  }, named{};
  return fstat(fd, &opened) == 0 && stat("Highscores.txt", &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

extern "C" int flock(int fd, int operation) {
  static const auto next = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "flock"));
  if (replacementsleft > 0 && isthetable(fd)) {
    --replacementsleft;
    writefile("Highscores.txt.new", table);
    std::rename("Highscores.txt.new", "Highscores.txt");
  }
  return next(fd, operation);
}

namespace {

class ReplacedWhileLocked : public ScoreFolder {};

// However short the wait, a table replaced as it is locked is tried ten
// times before the game gives up, saying why.
TEST_F(ReplacedWhileLocked, TheTableIsTriedTenTimesWhateverTheWait) {
  const struct {
    int replacements;
    recorded result;
    std::string after;
  } cases[] = {{9, recorded::placed, withnewplaced(table)}, {10, recorded::failed, table}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "replaced at " << c.replacements << " locks");
    writefile("Highscores.txt", table);
    replacementsleft = c.replacements;
    std::string cause;
    recorded result = recordintable("Highscores.txt", 2, score{"NEW", 45}, nullptr, cause, 0);
    EXPECT_EQ(replacementsleft, 0);
    replacementsleft = 0;
    EXPECT_EQ(result, c.result) << cause;
    EXPECT_EQ(readfile("Highscores.txt"), c.after);
    if (c.result == recorded::failed) {
      EXPECT_NE(cause.find("changed each time it was locked"), std::string::npos) << cause;
    }
  }
}

// A lock file that is a hard link to the table: its lock is the table's
// own, so a game that took both would wait on itself, every game for ever.
class LockFileLinkedToTheTable : public ScoreFolder {};

TEST_F(LockFileLinkedToTheTable, IsPassedByAndEveryGameRecorded) {
  writefile("Highscores.txt", table);
  ASSERT_EQ(link("Highscores.txt", lockfilefor("Highscores.txt").c_str()), 0);
  for (const char* name : {"NEW", "TOP"}) {
    setplayer(name);
    outcome recorded = runbounded([] { recordscore(2, 45); }, 30);
    EXPECT_TRUE(recorded.exitedwith(0)) << recorded.err;
    EXPECT_LT(recorded.seconds, lockwaitseconds) << "the game waited on its own lock";
    EXPECT_EQ(readtable(readfile("Highscores.txt"))[tableposition(2, 2)], (score{name, 45}));
  }
}

// Something other than a regular file planted as the lock file: the game
// goes by it with the table's own lock, and the planted thing is left as it
// is.
struct plantedlock {
  const char* what;
  int (*plant)(const char* lockfile);  // 0 once planted, as the call returns
  bool table;                          // there is a table before the game
};

const plantedlock plantedlocks[] = {
    {"a directory", [](const char* f) { return mkdir(f, 0777); }, true},
    {"a FIFO", [](const char* f) { return mkfifo(f, 0666); }, true},
    {"a socket",
     [](const char* f) {
       makesocket(f);
       return 0;
     },
     true},
    {"a link to a file", [](const char* f) { return symlink("Highscores.txt", f); }, true},
    {"a dangling link", [](const char* f) { return symlink("nowhere", f); }, true},
    {"a directory, and no table yet", [](const char* f) { return mkdir(f, 0777); }, false},
};

// Making one needs root, and a container may refuse root too.
const plantedlock planteddevice = {
    "a device", [](const char* f) { return mknod(f, S_IFCHR | 0666, makedev(1, 3)); }, true};

mode_t kindof(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

class PlantedLock : public ScoreFolder {
 protected:
  void SetUp() override {
    ScoreFolder::SetUp();
    setplayer("NEW");
  }

  const std::string lockfile = lockfilefor("Highscores.txt");

  // The game played past what c planted, which must have been planted.
  void playpast(const plantedlock& c) {
    SCOPED_TRACE(c.what);
    mode_t planted = kindof(lockfile);
    ASSERT_NE(planted, 0u);
    outcome recorded = runbounded([] { recordscore(2, 45); }, 30);
    ASSERT_TRUE(recorded.ended) << "the recording blocked";
    EXPECT_TRUE(recorded.exitedwith(0)) << recorded.err;
    EXPECT_EQ(readtable(readfile("Highscores.txt"))[tableposition(2, 1)],
              c.table ? (score{"MAX", 50}) : (score{"NEW", 45}));
    EXPECT_EQ(kindof(lockfile), planted);
    EXPECT_FALSE(tempfileleft());
    std::filesystem::remove_all(lockfile);
    std::filesystem::remove("Highscores.txt");
  }
};

TEST_F(PlantedLock, TheTableItselfIsLockedAndTheGameRecorded) {
  for (const auto& c : plantedlocks) {
    if (c.table) writefile("Highscores.txt", table);
    ASSERT_EQ(c.plant(lockfile.c_str()), 0) << c.what << ": " << std::strerror(errno);
    playpast(c);
  }
}

TEST_F(PlantedLock, ADeviceIsPassedByLikeTheRest) {
  writefile("Highscores.txt", table);
  if (planteddevice.plant(lockfile.c_str()) != 0) {
    GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
  }
  playpast(planteddevice);
}

}  // namespace
