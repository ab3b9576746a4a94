// No table, and a disk too full to write one: a missing table is no
// failure, so the game goes on to its result, and the empty table it made to
// have something to lock goes again, so that the viewer still finds none.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "scorefolder.h"
#include "scores/scores.h"
#include "watchdog.h"

namespace {

writestep target;
int nospaceattarget(writestep step) { return step == target ? ENOSPC : 0; }

// The game's end, then the viewer, each in a child of its own so that an
// error stop ends only that child.
void expectgoesonwithnotable() {
  outcome recorded = runbounded([] { recordscore(2, 45); }, 30);
  EXPECT_TRUE(recorded.exitedwith(0)) << recorded.err;
  EXPECT_NE(recorded.err.find("letrivo: score not recorded, no table can be made: "),
            std::string::npos)
      << recorded.err;
  EXPECT_FALSE(std::filesystem::exists("Highscores.txt"));
  EXPECT_FALSE(tempfileleft());
  outcome viewed = runbounded(showviewer, 30);
  EXPECT_NE(viewed.err.find("shown: No Highscores Available\n"), std::string::npos) << viewed.err;
}

class FullDisk : public ScoreFolder {
 protected:
  void SetUp() override {
    ScoreFolder::SetUp();
    setplayer("NEW");
  }
};

TEST_F(FullDisk, WithNoTableTheGameGoesOnAndLeavesNoTable) {
  for (writestep step : {writestep::opentemp, writestep::write, writestep::fsync}) {
    SCOPED_TRACE(static_cast<int>(step));
    target = step;
    setwritestephook(nospaceattarget);
    expectgoesonwithnotable();
    setwritestephook(nullptr);
  }
}

// A real file system filled to the last byte.
TEST_F(FullDisk, ARealFullFileSystemWithNoTable) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  std::filesystem::create_directory("full");
  if (mount("tmpfs", "full", "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "no tmpfs could be mounted: " << std::strerror(errno);
  }
  struct unmount {
    ~unmount() {
      std::filesystem::current_path(home);
      umount("full");
    }
    std::filesystem::path home = std::filesystem::current_path();
  } mounted;
  std::filesystem::current_path("full");
  {
    std::ofstream filler("filler", std::ios::binary);
    std::string block(4096, 'x');
    for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) filler.flush();
  }
  expectgoesonwithnotable();
}

}  // namespace
