// A table the game may not write ends the game through the error stop, and
// leaves the folder as it was. The permission bits decide,
// so this holds for root too, which the kernel would let write anything.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>

#include "scorefolder.h"
#include "scores/scores.h"

namespace {

const std::string& table = ninescores;

std::set<std::string> folderlisting() {
  std::set<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(".")) {
    names.insert(item.path().filename().string());
  }
  return names;
}

struct refusal {
  const char* what;
  std::function<void(const std::string& folder)> prepare;
  const char* cause;  // expected on standard error
};

const refusal refusals[] = {
    {"a read-only file",
     [](const std::string&) {
       writefile("Highscores.txt", table);
       chmod("Highscores.txt", 0444);
     },
     "Highscores.txt: read-only"},
    {"a file writable by others but not by its owner",
     [](const std::string&) {
       writefile("Highscores.txt", table);
       chmod("Highscores.txt", 0466);
     },
     "Highscores.txt: read-only"},
    {"a read-only file in a read-only folder",
     [](const std::string& folder) {
       writefile("Highscores.txt", table);
       chmod("Highscores.txt", 0444);
       chmod(folder.c_str(), 0555);
     },
     "Highscores.txt: read-only"},
};

class UnwritableTable : public ScoreFolder {};

TEST_F(UnwritableTable, StopsTheGameAndChangesNothing) {
  setplayer("NEW");
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.what);
    c.prepare(folder());
    std::string before = readfile("Highscores.txt");
    std::set<std::string> names = folderlisting();
    EXPECT_EXIT(recordscore(2, 99), testing::ExitedWithCode(1), c.cause);
    EXPECT_EQ(readfile("Highscores.txt"), before);
    EXPECT_EQ(folderlisting(), names);
    chmod(folder().c_str(), 0700);
    std::filesystem::remove("Highscores.txt");
  }
}

// The game goes on to its result: one line on standard error says why the
// score was not recorded, and the folder is left as it was.
TEST_F(UnwritableTable, AMissingTableInAReadOnlyFolderIsNoFailure) {
  setplayer("NEW");
  chmod(folder().c_str(), 0555);
  testing::internal::CaptureStderr();
  recordscore(2, 99);
  std::string err = testing::internal::GetCapturedStderr();
  chmod(folder().c_str(), 0700);
  EXPECT_EQ(
      err,
      "letrivo: score not recorded, no table can be made: .: read-only (owner may not write)\n");
  EXPECT_TRUE(folderlisting().empty());
}

}  // namespace
