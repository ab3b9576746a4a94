// Two real players sharing a folder, a sticky one open to all and a setgid
// one of their group, each doing to the other what a careless or hostile
// co-player may with no more than the rights the folder gives: keep a lock
// on the table, make the lock file a link to the table, watch the folder for
// the temporary copy, or leave old copies behind. No game of one is ended or
// locked out by the other, nothing is written without the lock, and no copy
// of the table is open to anyone the table is closed to.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "players.h"
#include "scorefolder.h"
#include "scores/tablefile.h"
#include "watchdog.h"

namespace {

const std::string& table = ninescores;

struct sharedfolder {
  const char* what;
  gid_t group;
  mode_t mode;
};

const sharedfolder sharedfolders[] = {
    {"a sticky 1777 folder", 0, 01777},
    {"a setgid 2775 folder of the group", players, 02775},
};

class Coplayers : public TwoPlayersFolder {
 protected:
  // An empty folder of the kind, with ann's table in it.
  void share(const sharedfolder& f, mode_t tablemode) {
    for (const auto& item : std::filesystem::directory_iterator(".")) {
      std::filesystem::remove_all(item.path());
    }
    ASSERT_EQ(chown(".", 0, f.group), 0);
    chmod(".", f.mode);
    writefile("Highscores.txt", table);
    ASSERT_EQ(chown("Highscores.txt", ann, players), 0);
    chmod("Highscores.txt", tablemode);
  }

  std::string game(const char* name, int points, const std::string& more = "") const {
    return recordas_ + " " + name + " 2 " + std::to_string(points) + more;
  }

  int play(uid_t user, const char* name, int points) {
    return exitstatus(std::system(asuser(user, game(name, points)).c_str()));
  }
};

score mediumplace(int place) {
  return readtable(readfile("Highscores.txt"))[tableposition(2, place)].value_or(score{});
}

// bob may only read ann's table, and keeps a shared lock on it or on its
// lock file for as long as he likes. ann's game goes on with her score
// waiting, writes nothing meanwhile, and records it once bob lets go.
TEST_F(Coplayers, AReadersLockEndsNoGameAndTheScoreIsRecordedOnceItIsLetGo) {
  for (const auto& f : sharedfolders) {
    for (const std::string locked : {"Highscores.txt", "Highscores.txt.lock"}) {
      SCOPED_TRACE(std::string(f.what) + ", bob's lock on " + locked);
      share(f, 0644);
      ASSERT_EQ(play(ann, "ANN", 1), 0);  // places nothing, makes the lock file
      const std::string before = readfile("Highscores.txt");
      keptlock bobs = keepsharedlock(bob, locked);
      FILE* anns = popen(asuser(ann, game("ANN", 45, " 60")).c_str(), "r");
      ASSERT_TRUE(anns);
      char said[32] = {};
      bool waited = std::fgets(said, sizeof said, anns) && std::string(said) == "waiting\n";
      EXPECT_TRUE(waited) << "ann's game did not report its score waiting: " << said;
      EXPECT_EQ(readfile("Highscores.txt"), before);
      letgo(bobs);
      EXPECT_EQ(exitstatus(pclose(anns)), 0);
      EXPECT_EQ(mediumplace(2), (score{"ANN", 45}));
    }
  }
}

// bob makes the lock file a hard link to ann's table: no process holds
// anything, yet a game that locks both would wait on its own lock for ever.
TEST_F(Coplayers, ALockFileThatIsTheTableLocksNoGameOut) {
  for (const auto& f : sharedfolders) {
    SCOPED_TRACE(f.what);
    share(f, f.group ? 0664 : 0666);
    ASSERT_EQ(std::system(asuser(bob, "ln Highscores.txt Highscores.txt.lock").c_str()), 0);
    outcome anns = runbounded([&] { std::exit(play(ann, "ANN", 45)); }, 30);
    EXPECT_TRUE(anns.exitedwith(0)) << anns.err;
    EXPECT_LT(anns.seconds, 3) << "ann's game waited on the lock file";
    EXPECT_EQ(mediumplace(2), (score{"ANN", 45}));
    outcome bobs = runbounded([&] { std::exit(play(bob, "BOB", 47)); }, 30);
    EXPECT_TRUE(bobs.exitedwith(0)) << bobs.err;
    EXPECT_EQ(mediumplace(2), (score{"BOB", 47}));
  }
}

struct traced {
  std::string createmode;   // of the temporary copy's openat, "" if none was seen
  bool chownfirst = false;  // its fchown came before any fchmod
  std::string finalmode;    // its last fchmod
};

// The temporary copy's creation, owner and mode in the system calls of an
// strace log.
traced tempcalls(const std::string& log) {
  traced found;
  std::ifstream in(log);
  std::string line, fd;
  const std::regex create(
      R"(openat\(.*"Highscores\.txt\.new-[^"]*", [^,]*O_EXCL[^,]*, (0[0-7]+)\) = (\d+))");
  bool chowned = false;
  while (std::getline(in, line)) {
    std::smatch m;
    if (fd.empty() && std::regex_search(line, m, create)) {
      found.createmode = m[1];
      fd = m[2];
    } else if (!fd.empty() && line.find("fchown(" + fd + ",") != std::string::npos) {
      chowned = true;
    } else if (!fd.empty() &&
               std::regex_search(line, m, std::regex("fchmod\\(" + fd + ", (0[0-7]+)\\)"))) {
      if (found.finalmode.empty()) found.chownfirst = chowned;
      found.finalmode = m[1];
    }
  }
  return found;
}

// A co-player who may not read the table must never be able to open its
// copy: permission is checked at the open, so one opened while the copy
// was open to others reads it whole once written.
TEST_F(Coplayers, TheTemporaryCopyIsOpenToOthersOnlyOnceItIsTheTables) {
  if (std::system("command -v strace >/dev/null") != 0) GTEST_SKIP() << "needs strace";
  for (const auto& f : sharedfolders) {
    SCOPED_TRACE(f.what);
    const mode_t tablemode = f.group ? 0660 : 0600;
    share(f, tablemode);
    const std::string logs = tools_ + "/logs", log = logs + "/strace.log";
    std::filesystem::remove_all(logs);
    ASSERT_EQ(mkdir(logs.c_str(), 0700), 0);
    ASSERT_EQ(chown(logs.c_str(), ann, ann), 0);
    // LeakSanitizer, in a build with the sanitizers, cannot run under ptrace.
    std::string traced_game = "env ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o " + log +
                              " -e trace=openat,fchown,fchmod " + game("ANN", 45);
    ASSERT_EQ(exitstatus(std::system(asuser(ann, traced_game, "000").c_str())), 0);
    traced calls = tempcalls(log);
    EXPECT_EQ(calls.createmode, "0600");
    EXPECT_TRUE(calls.chownfirst) << "opened up before its owner and group were set";
    char expected[8];
    std::snprintf(expected, sizeof expected, "0%o", tablemode);
    EXPECT_EQ(calls.finalmode, expected);
    EXPECT_EQ(mediumplace(2), (score{"ANN", 45}));
  }
}

void plantcopy(const std::string& name, uid_t owner, std::chrono::seconds age) {
  writefile(name, table);
  lchown(name.c_str(), owner, players);
  auto when = std::filesystem::file_time_type::clock::now() - age;
  std::filesystem::last_write_time(name, when);
}

// Copies left by killed games: ann's game removes her own old ones, and
// nothing else, though the group folder would let her remove bob's too.
TEST_F(Coplayers, AGameRemovesOnlyItsOwnUsersOldLeftovers) {
  using namespace std::chrono_literals;
  const std::string prefix = tempprefixfor("Highscores.txt");
  const std::string annsold = prefix + "Ab3dE6gH9jK1", annsnew = prefix + "Zy8xW7vU6tS5",
                    bobsold = prefix + "Qq1Ww2Ee3Rr4", annsown = prefix + "keep";
  for (const auto& f : sharedfolders) {
    SCOPED_TRACE(f.what);
    share(f, 0666);
    plantcopy(annsold, ann, 2h);
    plantcopy(annsnew, ann, 10s);  // a game of hers may still be writing it
    plantcopy(bobsold, bob, 2h);
    plantcopy(annsown, ann, 2h);  // not a name a game gives
    ASSERT_EQ(play(ann, "ANN", 45), 0);
    EXPECT_FALSE(std::filesystem::exists(annsold));
    EXPECT_TRUE(std::filesystem::exists(annsnew));
    EXPECT_TRUE(std::filesystem::exists(bobsold));
    EXPECT_TRUE(std::filesystem::exists(annsown));
    EXPECT_EQ(mediumplace(2), (score{"ANN", 45}));
  }
}

}  // namespace
