// A table file far larger than any table, as truncate makes one with no disk
// used: recording a score and the viewer read only its first bytes, so
// neither keeps the game for minutes, nor other games from the lock.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "scorefolder.h"
#include "scores/scores.h"
#include "watchdog.h"

namespace {

constexpr off_t twohundredgigabytes = off_t(200) << 30;

struct hugecase {
  const char* what;
  std::string start;  // what the file holds before its hole
  std::string after;  // the table after NEW 45 on Medium
};

std::string onlynew() {
  scoretable table;
  placescore(table, 2, score{"NEW", 45});
  return formattable(table);
}

const hugecase hugecases[] = {
    {"200 GB of nothing", "", onlynew()},
    {"nine entries, then 200 GB of nothing", ninescores, withnewplaced(ninescores)},
};

bool makesparse(const std::string& start) {
  writefile("Highscores.txt", start);
  int fd = open("Highscores.txt", O_WRONLY);
  bool made = fd >= 0 && ftruncate(fd, twohundredgigabytes) == 0;
  if (fd >= 0) close(fd);
  return made;
}

class HugeFile : public ScoreFolder {};

TEST_F(HugeFile, IsRecordedAndViewedWithoutReadingItWhole) {
  setplayer("NEW");
  for (const auto& c : hugecases) {
    SCOPED_TRACE(c.what);
    if (!makesparse(c.start)) GTEST_SKIP() << "this file system makes no 200 GB sparse file";
    outcome viewed = runbounded(showviewer, 20);
    EXPECT_TRUE(viewed.exitedwith(0)) << "the viewer read on for " << viewed.seconds << " s";
    EXPECT_NE(viewed.err.find("shown: Highscores: \n"), std::string::npos) << viewed.err;
    outcome recorded = runbounded([] { recordscore(2, 45); }, 20);
    EXPECT_TRUE(recorded.exitedwith(0)) << "the recording read on for " << recorded.seconds << " s";
    EXPECT_EQ(readfile("Highscores.txt"), c.after);
  }
}

}  // namespace
