// A table that can be written but not replaced by a rename is written in
// place: the same file, the new table, no file left beside it.
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "players.h"
#include "scorefolder.h"
#include "scores/scores.h"
#include "scores/tablefile.h"
#include "watchdog.h"

namespace {

const std::string& oldtable = ninescores;

std::string newtable() { return withnewplaced(oldtable); }

std::set<std::string> folderlisting() {
  std::set<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(".")) {
    names.insert(item.path().filename().string());
  }
  return names;
}

writestep failingstep;
int failingerror;
int failstep(writestep step) { return step == failingstep ? failingerror : 0; }

struct refusedrename {
  const char* what;
  writestep step;
  int error;
  bool inplace;  // written in place; otherwise the game stops
};

const refusedrename refusedrenames[] = {
    {"a mount point (EBUSY)", writestep::rename, EBUSY, true},
    {"another file system (EXDEV)", writestep::rename, EXDEV, true},
    {"a sticky folder (EPERM)", writestep::rename, EPERM, true},
    {"a folder that takes no new file (EACCES)", writestep::opentemp, EACCES, true},
    {"a read-only file system (EROFS)", writestep::opentemp, EROFS, true},
    {"a rename that fails otherwise", writestep::rename, EIO, false},
    {"a full disk", writestep::opentemp, ENOSPC, false},
};

class InPlace : public ScoreFolder {
 protected:
  void SetUp() override {
    ScoreFolder::SetUp();
    setplayer("NEW");
    writefile("Highscores.txt", oldtable);
  }
};

TEST_F(InPlace, WhenTheRenameCannotWorkTheFileIsWrittenInPlace) {
  for (const auto& c : refusedrenames) {
    SCOPED_TRACE(c.what);
    writefile("Highscores.txt", oldtable);
    ino_t inode = inodeof("Highscores.txt");
    failingstep = c.step;
    failingerror = c.error;
    setwritestephook(failstep);
    if (c.inplace) {
      recordscore(2, 45);
    } else {
      EXPECT_EXIT(recordscore(2, 45), testing::ExitedWithCode(1), std::strerror(c.error));
    }
    setwritestephook(nullptr);
    EXPECT_EQ(readfile("Highscores.txt"), c.inplace ? newtable() : oldtable);
    EXPECT_EQ(inodeof("Highscores.txt"), inode);
    EXPECT_FALSE(tempfileleft());
  }
}

// Root writes into a read-only folder, so only an unprivileged user meets
// the kernel's refusal; the permission bits make root write in place too.
struct writer {
  const char* what;
  bool unprivileged;
};

const writer writers[] = {{"this process, by the permission bits", false},
                          {"an unprivileged user", true}};

// As nobody, when this process is root, in this root-owned folder that the
// bits let its owner write. A program of its own through setpriv, not a
// setuid in this process's child: the leak checker cannot look into a
// process that changed its user.
int recordasnobody(const passwd* nobody, const std::string& program) {
  std::string command = "setpriv --reuid=" + std::to_string(nobody->pw_uid) +
                        " --regid=" + std::to_string(nobody->pw_gid) + " --clear-groups " +
                        program + " NEW 2 45";
  return exitstatus(std::system(command.c_str()));
}

TEST_F(InPlace, AReadOnlyFolderHoldingAWritableFile) {
  const passwd* nobody = getpwnam("nobody");
  const std::string tools = folder() + "-tools";
  for (const auto& w : writers) {
    SCOPED_TRACE(w.what);
    bool switchuser = w.unprivileged && geteuid() == 0;
    if (switchuser && !nobody) {
      std::printf("skipped as %s: no user \"nobody\" to run as\n", w.what);
      continue;
    }
    std::string program;
    if (switchuser) {
      std::filesystem::create_directory(tools);
      program = runnablecopy(RECORD_AS, tools);
    }
    writefile("Highscores.txt", oldtable);
    if (switchuser) {
      ASSERT_EQ(chown("Highscores.txt", nobody->pw_uid, nobody->pw_gid), 0);
    }
    ino_t inode = inodeof("Highscores.txt");
    chmod(folder().c_str(), switchuser ? 0755 : 0555);
    std::set<std::string> before = folderlisting();
    outcome recorded = runbounded(
        [&] {
          if (switchuser) std::exit(recordasnobody(nobody, program));
          recordscore(2, 45);
        },
        30);
    chmod(folder().c_str(), 0700);
    EXPECT_TRUE(recorded.exitedwith(0)) << recorded.err;
    EXPECT_EQ(readfile("Highscores.txt"), newtable());
    EXPECT_EQ(inodeof("Highscores.txt"), inode);
    EXPECT_EQ(folderlisting(), before);
  }
  std::filesystem::remove_all(tools);
}

// Another name that leads to the table, as a hard link: writing in place
// would change that file too, so the game stops, and both stay as they were.
TEST_F(InPlace, AHardLinkedTableIsNotWrittenThrough) {
  const std::string other = folder() + "-other.txt";
  ASSERT_EQ(link("Highscores.txt", other.c_str()), 0);
  chmod(folder().c_str(), 0555);
  outcome recorded = runbounded([] { recordscore(2, 45); }, 30);
  chmod(folder().c_str(), 0700);
  EXPECT_TRUE(recorded.exitedwith(1)) << recorded.err;
  EXPECT_NE(recorded.err.find("more than one hard link leads to it, not written in place"),
            std::string::npos)
      << recorded.err;
  EXPECT_EQ(readfile(other), oldtable);
  std::filesystem::remove(other);
}

// A file bind-mounted over "Highscores.txt" is a mount point: rename gives
// EBUSY for real. Mounting needs root.
TEST_F(InPlace, ABindMountedTable) {
  if (geteuid() != 0) GTEST_SKIP() << "a bind mount needs root";
  std::string source = folder() + "-mounted.txt";
  writefile(source, oldtable);
  if (mount(source.c_str(), "Highscores.txt", nullptr, MS_BIND, nullptr) != 0) {
    std::string why = std::strerror(errno);
    std::filesystem::remove(source);
    GTEST_SKIP() << "cannot bind-mount here: " << why;
  }
  outcome recorded = runbounded([] { recordscore(2, 45); }, 30);
  std::string shown = readfile("Highscores.txt");
  umount2("Highscores.txt", MNT_DETACH);
  EXPECT_TRUE(recorded.exitedwith(0)) << recorded.err;
  EXPECT_EQ(shown, newtable());
  EXPECT_EQ(readfile(source), newtable());
  EXPECT_FALSE(tempfileleft());
  std::filesystem::remove(source);
}

}  // namespace
