// Two real players in one folder, each doing to the other what a player
// may: leave or plant files beside the table, plant its lock, play at the
// same moment, or swap the table for a link while the other's game opens
// it. No game of one is stopped by the other, no placed entry is lost, and
// nothing of another file reaches the table.
#include "players.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scorefolder.h"
#include "scores/tablefile.h"
#include "watchdog.h"

namespace {

const std::string& table = ninescores;

class Players : public TwoPlayersFolder {
 protected:
  void SetUp() override {
    TwoPlayersFolder::SetUp();
    chmod(folder().c_str(), 0755);
  }

  // The folder as owner:group with mode, and the table in it as ann's.
  void share(uid_t owner, gid_t group, mode_t mode, mode_t tablemode = 0666) {
    ASSERT_EQ(chown(".", owner, group), 0);
    chmod(".", mode);
    writefile("Highscores.txt", table);
    ASSERT_EQ(chown("Highscores.txt", ann, players), 0);
    chmod("Highscores.txt", tablemode);
  }

  int play(uid_t user, const char* name, int points, const char* umask = "022") {
    return recordas(user, recordas_, name, 2, points, umask);
  }
};

void own(const std::string& path, uid_t user, mode_t mode) {
  lchown(path.c_str(), user, user);
  if (mode) chmod(path.c_str(), mode);
}

score mediumbest() { return *readtable(readfile("Highscores.txt"))[tableposition(2, 1)]; }

// Left by a killed game of ann's (its own random name and the fixed name of
// older games), and planted by ann: a link to a file of bob's by each name
// a temporary file could have.
TEST_F(Players, AnothersTemporaryFilesNeverStopAGame) {
  share(0, 0, 01777);
  const std::string bobs = tools_ + "/bobs.txt";
  writefile(bobs, "BOB'S OWN\n");
  own(bobs, bob, 0600);
  const std::string prefix = tempprefixfor("Highscores.txt");
  writefile(prefix + "Ab3dE6gH9jK1", "AMY 1\n");
  own(prefix + "Ab3dE6gH9jK1", ann, 0600);
  writefile("Highscores.txt.new", "AMY 1\n");
  own("Highscores.txt.new", ann, 0644);
  for (const std::string& planted : {prefix, prefix + "x", std::string("Highscores.txt.tmp")}) {
    ASSERT_EQ(symlink(bobs.c_str(), planted.c_str()), 0);
    own(planted, ann, 0);
  }
  std::set<std::string> left;
  for (const auto& item : std::filesystem::directory_iterator(".")) {
    left.insert(item.path().filename().string());
  }
  ASSERT_EQ(play(bob, "BOB", 60), 0);
  EXPECT_EQ(mediumbest(), (score{"BOB", 60}));
  ASSERT_EQ(play(ann, "ANN", 70), 0);
  EXPECT_EQ(mediumbest(), (score{"ANN", 70}));
  EXPECT_EQ(readfile(bobs), "BOB'S OWN\n");
  std::set<std::string> now;
  for (const auto& item : std::filesystem::directory_iterator(".")) {
    now.insert(item.path().filename().string());
  }
  left.insert("Highscores.txt.lock");
  EXPECT_EQ(now, left) << "a game left a file behind or removed another's";
}

// A setgid folder of the group: the first game makes the table, the lock
// beside it, and the second member of the group may write both.
TEST_F(Players, AGroupFolderStaysTheGroupsUnderAnyUmask) {
  for (const char* umask : {"022", "077"}) {
    SCOPED_TRACE(std::string("umask ") + umask);
    std::filesystem::remove("Highscores.txt");
    std::filesystem::remove("Highscores.txt.lock");
    ASSERT_EQ(chown(".", 0, players), 0);
    chmod(".", 02775);
    ASSERT_EQ(play(ann, "ANN", 10, umask), 0);
    struct stat made {};
    ASSERT_EQ(stat("Highscores.txt", &made), 0);
    EXPECT_EQ(made.st_gid, players);
    EXPECT_EQ(made.st_mode & 0060, 0060u);
    ASSERT_EQ(play(bob, "BOB", 20, umask), 0);
    EXPECT_EQ(mediumbest(), (score{"BOB", 20}));
    ASSERT_EQ(play(ann, "ANN", 30, umask), 0);
    EXPECT_EQ(mediumbest(), (score{"ANN", 30}));
  }
}

struct plantedlock {
  const char* what;
  std::function<void(const std::string& lockfile, const std::string& bobs)> plant;
};

const plantedlock plantedlocks[] = {
    {"a socket", [](const std::string& f, const std::string&) { makesocket(f.c_str()); }},
    {"a FIFO", [](const std::string& f, const std::string&) { mkfifo(f.c_str(), 0666); }},
    {"a directory", [](const std::string& f, const std::string&) { mkdir(f.c_str(), 0700); }},
    {"a link to a file of bob's",
     [](const std::string& f, const std::string& bobs) { symlink(bobs.c_str(), f.c_str()); }},
    {"a 0600 file of bob's", [](const std::string& f, const std::string&) { writefile(f, ""); }},
};

mode_t kindof(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

TEST_F(Players, ALockPlantedByAnotherStopsNoGame) {
  const std::string lockfile = lockfilefor("Highscores.txt");
  const std::string bobs = tools_ + "/bobs.txt";
  for (const auto& c : plantedlocks) {
    SCOPED_TRACE(c.what);
    share(0, 0, 01777);
    writefile(bobs, "BOB'S OWN\n");
    own(bobs, bob, 0600);
    std::filesystem::remove_all(lockfile);
    c.plant(lockfile, bobs);
    own(lockfile, bob, kindof(lockfile) == S_IFLNK ? 0 : 0600);
    mode_t planted = kindof(lockfile);
    outcome played = runbounded([&] { std::exit(play(ann, "ANN", 80)); }, 30);
    EXPECT_TRUE(played.exitedwith(0)) << played.err;
    EXPECT_EQ(mediumbest(), (score{"ANN", 80}));
    EXPECT_EQ(kindof(lockfile), planted);
    EXPECT_EQ(readfile(bobs), "BOB'S OWN\n");
  }
}

// ann owns the folder and makes the lock file, or removes it; bob may not
// make a file there and writes the table in place. Each plays on a level of
// their own at the same time, and checks before each game that the game
// before is still in the table.
TEST_F(Players, GamesAtOnceWhateverEachMayMakeLoseNoEntry) {
  const std::string rounds = runnablecopy(PLAY_ROUNDS, tools_);
  constexpr int games = 300;
  share(ann, ann, 0755);
  std::string low;
  for (int i = 0; i < 9; ++i) low += "OLD -1000\n";
  writefile("Highscores.txt", low);
  auto start = [&](uid_t user, const char* name, int level, int droplock) {
    std::string command = rounds + " " + name + " " + std::to_string(level) + " " +
                          std::to_string(games) + " " + std::to_string(droplock);
    return popen(asuser(user, command).c_str(), "r");
  };
  FILE* anns = start(ann, "ANN", 1, 1);
  FILE* bobs = start(bob, "BOB", 3, 0);
  ASSERT_TRUE(anns && bobs);
  for (FILE* player : {anns, bobs}) {
    char line[128] = {};
    if (std::fgets(line, sizeof line, player)) std::printf("%s", line);
    EXPECT_EQ(exitstatus(pclose(player)), 0) << line;
  }
  scoretable now = readtable(readfile("Highscores.txt"));
  for (int place = 1; place <= 3; ++place) {
    EXPECT_EQ(now[tableposition(1, place)], (score{"ANN", games + 1 - place}));
    EXPECT_EQ(now[tableposition(3, place)], (score{"BOB", games + 1 - place}));
  }
}

// The process of program working in folder, 0 when there is none (yet).
pid_t gamein(const std::string& program, const std::string& folder) {
  const std::string comm = std::filesystem::path(program).filename().string().substr(0, 15) + "\n";
  for (const auto& item : std::filesystem::directory_iterator("/proc")) {
    std::string pid = item.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code error;
    if (readfile("/proc/" + pid + "/comm") != comm) continue;
    if (std::filesystem::read_symlink("/proc/" + pid + "/cwd", error) != folder) continue;
    return std::stoi(pid);
  }
  return 0;
}

// The system call that pid is in, with its arguments, as /proc shows it.
std::string syscallof(pid_t pid) { return readfile("/proc/" + std::to_string(pid) + "/syscall"); }

bool inopenat(const std::string& call) {
  return call.starts_with(std::to_string(SYS_openat) + " ");
}

// Swaps link in for the file swapped while the game's nth open of the table
// that is held back waits, and puts a plain table of owner's back as soon as
// that open is done. An open is held back when the game is seen in the same
// openat twice, 30 ms apart.
void swapatopen(const std::string& program, int nth, const std::string& swapped,
                const std::string& link, uid_t owner) {
  using namespace std::chrono;
  const std::string made = swapped + ".swapped-in";
  auto deadline = steady_clock::now() + seconds(60);
  pid_t game = 0;
  while (!game && steady_clock::now() < deadline) {
    game = gamein(program, std::filesystem::current_path());
  }
  int opens = 0;
  bool linked = false;
  std::string held;
  for (;;) {
    std::string call = syscallof(game);
    if (call.empty() || steady_clock::now() >= deadline) break;  // the game has ended
    if (linked && call != held) {
      writefile(made, table);
      own(made, owner, 0666);
      rename(made.c_str(), swapped.c_str());
      linked = false;
    }
    if (inopenat(call) && call != held) {
      std::this_thread::sleep_for(milliseconds(30));
      if (syscallof(game) == call) {
        held = call;
        if (++opens == nth) {
          symlink(link.c_str(), made.c_str());
          own(made, ann, 0);
          rename(made.c_str(), swapped.c_str());
          linked = true;
        }
      }
    }
    if (!inopenat(call)) held.clear();
    std::this_thread::sleep_for(milliseconds(2));
  }
}

bool holdssecret(const std::string& folder) {
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    if (item.is_symlink() || !item.is_regular_file()) continue;
    if (readfile(item.path()).find("BOBS-SECRET") != std::string::npos) return true;
  }
  return false;
}

// While each of bob's opens of the table is held back 0.7 s, ann swaps a
// table for her link to bob's secret and back: during the first open, the
// second or the third. The table is ann's, or bob's own in ann's folder,
// reached through bob's own link. bob's game may stop or record, but
// nothing of the secret may reach a file that ann can read.
TEST_F(Players, ATableSwappedForALinkWhileItIsOpenedGetsNothingThrough) {
  if (std::system("command -v strace >/dev/null") != 0) GTEST_SKIP() << "needs strace";
  const std::string secret = tools_ + "/secret.txt", anns = folder() + "-anns";
  std::string secrets;
  for (int i = 0; i < 9; ++i) secrets += "BOBS-SECRET -5\n";  // any score places above these
  const std::string game =
      "strace -f -qq -o /dev/null -P Highscores.txt -e trace=openat "
      "-e inject=openat:delay_enter=700000 " +
      recordas_ + " BOB 2 45";
  for (bool throughlink : {false, true}) {
    for (int nth = 1; nth <= 3; ++nth) {
      SCOPED_TRACE(testing::Message()
                   << (throughlink ? "through bob's link, " : "") << "swapped during open " << nth);
      share(ann, ann, 0755);  // bob may not make a file here, so writes in place
      std::string swapped = "Highscores.txt";
      if (throughlink) {
        swapped = anns + "/Highscores.txt";
        std::filesystem::create_directory(anns);
        own(anns, ann, 0755);
        writefile(swapped, table);
        own(swapped, bob, 0666);
        std::filesystem::remove("Highscores.txt");
        ASSERT_EQ(chown(".", bob, bob), 0);
        ASSERT_EQ(symlink(swapped.c_str(), "Highscores.txt"), 0);
        own("Highscores.txt", bob, 0);
      }
      writefile(secret, secrets);
      own(secret, bob, 0600);
      FILE* bobs = popen(asuser(bob, game).c_str(), "r");
      ASSERT_TRUE(bobs);
      swapatopen(recordas_, nth, swapped, secret, throughlink ? bob : ann);
      int status = exitstatus(pclose(bobs));
      std::printf("%sswapped during open %d: bob's game ended with status %d\n",
                  throughlink ? "through bob's link, " : "", nth, status);
      EXPECT_TRUE(status == 0 || status == 1) << status;
      EXPECT_FALSE(holdssecret("."));
      if (throughlink) {
        EXPECT_FALSE(holdssecret(anns));
      }
      EXPECT_EQ(readfile(secret), secrets);
    }
  }
  std::filesystem::remove_all(anns);
}

}  // namespace
