// Whatever is named "Highscores.txt", the viewer and the recording answer at
// once: only a regular file is read or written, and a link that does not
// lead to one is refused. Each run has a watchdog, since
// the fault these guard against is a game that blocks for ever.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "gfx/testing.h"
#include "scorefolder.h"
#include "scores/scores.h"
#include "watchdog.h"

namespace {

namespace kit = canvas::testing;

const std::string& table = ninescores;
constexpr double watchdogseconds = 20;

struct filekind {
  const char* what;
  std::function<void()> make;  // puts it in place as "Highscores.txt"
  const char* refusal;         // the recording's cause
};

const filekind kinds[] = {
    {"a FIFO", [] { mkfifo("Highscores.txt", 0666); }, "not a regular file (a FIFO)"},
    {"a socket", [] { makesocket("Highscores.txt"); }, "not a regular file (a socket)"},
    {"a directory", [] { mkdir("Highscores.txt", 0777); }, "not a regular file (a directory)"},
    {"a link to a device", [] { symlink("/dev/zero", "Highscores.txt"); },
     "a symbolic link to something not a regular file, not followed"},
    {"a link to a FIFO",
     [] {
       mkfifo("pipe", 0666);
       symlink("pipe", "Highscores.txt");
     },
     "a symbolic link to something not a regular file, not followed"},
    {"a dangling link", [] { symlink("nowhere", "Highscores.txt"); },
     "a symbolic link to nowhere (No such file or directory), not followed"},
};

std::set<std::string> folderlisting() {
  std::set<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(".")) {
    names.insert(item.path().filename().string());
  }
  return names;
}

class NotARegularFile : public ScoreFolder {};

TEST_F(NotARegularFile, ViewerShowsNoHighscoresAtOnce) {
  for (const auto& c : kinds) {
    SCOPED_TRACE(c.what);
    c.make();
    outcome viewed = runbounded(showviewer, watchdogseconds);
    ASSERT_TRUE(viewed.exitedwith(0)) << "the viewer blocked or failed: " << viewed.err;
    const std::string shown = "shown: No Highscores Available\nshown: Back to Main Menu\n";
    EXPECT_EQ(viewed.err.substr(0, shown.size()), shown);  // a leak check may report after it
    std::filesystem::remove_all("Highscores.txt");
    std::filesystem::remove("pipe");
  }
}

TEST_F(NotARegularFile, RecordingStopsAtOnce) {
  setplayer("NEW");
  for (const auto& c : kinds) {
    SCOPED_TRACE(c.what);
    c.make();
    std::set<std::string> before = folderlisting();
    outcome recorded = runbounded([] { recordscore(2, 45); }, watchdogseconds);
    ASSERT_TRUE(recorded.ended) << "the recording blocked";
    EXPECT_TRUE(recorded.exitedwith(1));
    std::string cause = std::string("letrivo: Highscores.txt: ") + c.refusal + "\n";
    EXPECT_NE(recorded.err.find(cause), std::string::npos) << recorded.err;
    EXPECT_EQ(folderlisting(), before);
    std::filesystem::remove_all("Highscores.txt");
    std::filesystem::remove("pipe");
  }
}

}  // namespace
