// Another game that holds the lock and never lets go: the recording waits
// only so long, then stops with the reason, and closing the window still
// ends the game while it waits.
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "gfx/testing.h"
#include "scorefolder.h"
#include "scores/scores.h"
#include "scores/tablefile.h"
#include "watchdog.h"

namespace {

const std::string& table = ninescores;

struct holder {
  pid_t pid;
  int release;  // closing it lets the holder go
};

// A child that takes the lock and keeps it until the test lets it go.
holder holdlock(const std::string& lockfile) {
  int ready[2], release[2];
  if (pipe(ready) != 0 || pipe(release) != 0) std::abort();
  pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    close(release[1]);
    int fd = open(lockfile.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    (void)!write(ready[1], "L", 1);
    char byte;
    (void)!read(release[0], &byte, 1);  // returns when the test lets go
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  char byte = 0;
  EXPECT_EQ(read(ready[0], &byte, 1), 1) << "the holder could not take the lock";
  close(ready[0]);
  return {pid, release[1]};
}

void letgo(const holder& h) {
  close(h.release);
  waitpid(h.pid, nullptr, 0);
}

struct waitcase {
  const char* what;
  void (*during)();  // what the player does while the game waits
  int status;
  const char* err;  // expected on standard error
  bool fullwait;    // the game waited the whole bound
};

void nothing() {}

const waitcase waitcases[] = {
    {"the bound runs out", nothing, 1, "letrivo: another game is writing the score table\n", true},
    {"the window is closed", canvas::testing::closeWindow, 0, "", false},
};

class LockHeldElsewhere : public ScoreFolder {};

TEST_F(LockHeldElsewhere, TheWaitIsBoundedAndTheWindowStillCloses) {
  setplayer("NEW");
  for (const auto& c : waitcases) {
    SCOPED_TRACE(c.what);
    writefile("Highscores.txt", table);
    holder other = holdlock(lockfilefor("Highscores.txt"));
    outcome recorded = runbounded(
        [&] {
          c.during();
          recordscore(2, 45);
        },
        lockwaitseconds + 30);
    letgo(other);
    ASSERT_TRUE(recorded.ended) << "the recording blocked";
    EXPECT_TRUE(recorded.exitedwith(c.status)) << recorded.err;
    EXPECT_EQ(recorded.err.substr(0, std::string(c.err).size()), c.err);
    if (c.fullwait) {
      EXPECT_GE(recorded.seconds, lockwaitseconds);
    }
    EXPECT_EQ(readfile("Highscores.txt"), table);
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
