// A folder that several players share, played in turn by two real users:
// every game is recorded, and the table keeps the owner, group and bits that
// let each of them write it. Switching users needs root.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "players.h"
#include "scorefolder.h"
#include "scores/tablefile.h"

namespace {

// The Easy scores are all 1, so the first turn of any folder already takes first place.
const std::string table = "AMY 1\nBEN 1\nCAL 1\nMAX 50\nNED 40\nOLA 30\nPIA 20\nQUE 10\nRAY -5\n";

// Within one folder the points must rise from turn to turn, since the test expects each turn's
// entry in first place on Easy.
struct turn {
  const char* name;
  uid_t user;  // 0 for root
  int points;
};

// The state of the folder and its table before the first turn. The table's group is players in
// every case.
struct sharedfolder {
  const char* what;
  mode_t foldermode;
  gid_t foldergroup;
  uid_t tableowner;
  mode_t tablemode;
  std::vector<turn> turns;
  mode_t oldlock = 0;  // a lock file the table's owner made before, 0 for none
};

// In the folder with a game as root, bob owns the table while ann and root also write it, so a
// rewrite that left the file to its last writer would show in the owner check.
const sharedfolder folders[] = {
    {"a 0777 folder",
     0777,
     0,
     ann,
     0666,
     {{"ANN", ann, 10}, {"BOB", bob, 20}, {"ANN", ann, 30}, {"BOB", bob, 40}}},
    {"a group-writable folder",
     0770,
     players,
     ann,
     0660,
     {{"BOB", bob, 10}, {"ANN", ann, 20}, {"BOB", bob, 30}}},
    {"a group-writable folder after a game as root",
     0770,
     players,
     bob,
     0660,
     {{"ANN", ann, 10}, {"ROOT", 0, 20}, {"BOB", bob, 30}, {"ANN", ann, 40}}},
    {"a 0777 folder with a lock file others may only read",
     0777,
     0,
     ann,
     0666,
     {{"BOB", bob, 10}, {"ANN", ann, 20}},
     0644},
};

// Root needs no change of user and runs the program through the shell, so a name must be a single
// plain word. Both ways return an exit status, 0 for a recorded game.
int playas(const turn& t, const std::string& program) {
  if (t.user == 0) {
    return exitstatus(
        std::system((program + " " + t.name + " 1 " + std::to_string(t.points)).c_str()));
  }
  return recordas(t.user, program, t.name, 1, t.points);
}

class SharedFolder : public ScoreFolder {};

TEST_F(SharedFolder, EachUserInTurnIsRecordedAndTheTableStaysShared) {
  if (geteuid() != 0) GTEST_SKIP() << "playing as two users needs root";
  // Kept beside the test's folder, because that one is emptied and given new permissions for each
  // case.
  std::string tools = folder() + "-tools";
  ASSERT_EQ(mkdir(tools.c_str(), 0755), 0);
  std::string program = runnablecopy(RECORD_AS, tools);
  for (const auto& f : folders) {
    SCOPED_TRACE(f.what);
    // Removes the last case's table and lock file, so that the lock checked below was made in this
    // case.
    for (const auto& item : std::filesystem::directory_iterator(".")) {
      std::filesystem::remove_all(item.path());
    }
    writefile("Highscores.txt", table);
    ASSERT_EQ(chown("Highscores.txt", f.tableowner, players), 0);
    chmod("Highscores.txt", f.tablemode);
    if (f.oldlock) {
      writefile(lockfilefor("Highscores.txt"), "");
      ASSERT_EQ(chown(lockfilefor("Highscores.txt").c_str(), f.tableowner, f.tableowner), 0);
      chmod(lockfilefor("Highscores.txt").c_str(), f.oldlock);
    }
    ASSERT_EQ(chown(".", 0, f.foldergroup), 0);
    chmod(".", f.foldermode);
    for (const auto& t : f.turns) {
      SCOPED_TRACE(t.name);
      ASSERT_EQ(playas(t, program), 0);
      scoretable now = readtable(readfile("Highscores.txt"));
      EXPECT_EQ(now[tableposition(1, 1)], (score{t.name, t.points}));
      // Checked after every turn, so a lost owner, group or bit is reported at the game that lost
      // it.
      struct stat info {};
      ASSERT_EQ(stat("Highscores.txt", &info), 0);
      EXPECT_EQ(info.st_uid, f.tableowner);
      EXPECT_EQ(info.st_gid, players);
      EXPECT_EQ(info.st_mode & 07777, f.tablemode);
      EXPECT_FALSE(tempfileleft());
    }
    // Only a lock file the game made itself must match the table's bits and group; one made
    // beforehand has its own, 0644 beside a table of 0666.
    if (!f.oldlock) {
      struct stat lock {};
      ASSERT_EQ(stat(lockfilefor("Highscores.txt").c_str(), &lock), 0);
      EXPECT_EQ(lock.st_mode & 0777, f.tablemode);
      EXPECT_EQ(lock.st_gid, players);
    }
  }
  chmod(".", 0700);
  // TearDown removes only the test's own folder, so this one has to go here.
  std::filesystem::remove_all(tools);
}

}  // namespace
