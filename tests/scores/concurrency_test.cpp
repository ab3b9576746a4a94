// Games that finish at the same moment in the same folder: each update waits
// for the one before, so none is lost, and a reader never sees half a table.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "scorefolder.h"
#include "scores/scores.h"
#include "scores/tablefile.h"

namespace {

constexpr int gamesperwriter = 100;

std::optional<score> bestof(int level) {
  scoretable table;
  std::string cause;
  loadtable("Highscores.txt", table, cause);
  return table[tableposition(level, 1)];
}

// Each writer has a level to itself and raises its own best by one each
// game, so before each game its level must still show its previous game.
int writer(int level) {
  std::string name = "W" + std::to_string(level);
  setplayer(name.c_str());
  for (int points = 1; points <= gamesperwriter; ++points) {
    if (points > 1 && bestof(level) != score{name, points - 1}) return 1;
    recordscore(level, points);
    while (!retryscore()) {
    }  // as the result screen does while a score waits for a busy table
  }
  return 0;
}

// The table starts full, so an empty place seen here is a torn read.
int reader() {
  for (int read = 0; read < 5 * gamesperwriter; ++read) {
    scoretable table;
    std::string cause;
    if (loadtable("Highscores.txt", table, cause) != readstatus::read) return 1;
    for (const auto& place : table) {
      if (!place) return 1;
    }
  }
  return 0;
}

pid_t spawn(const std::function<int()>& work) {
  pid_t child = fork();
  if (child == 0) _exit(work());
  return child;
}

class TwoGamesAtOnce : public ScoreFolder {};

TEST_F(TwoGamesAtOnce, EveryUpdateLands) {
  std::string start;
  for (int i = 0; i < 9; ++i) start += "OLD -1000\n";
  writefile("Highscores.txt", start);
  std::vector<pid_t> children;
  for (int level = 1; level <= 3; ++level)
    children.push_back(spawn([level] { return writer(level); }));
  children.push_back(spawn(reader));
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << child;
  }
  scoretable table = readtable(readfile("Highscores.txt"));
  for (int level = 1; level <= 3; ++level) {
    std::string name = "W" + std::to_string(level);
    for (int place = 1; place <= 3; ++place) {
      EXPECT_EQ(table[tableposition(level, place)], (score{name, gamesperwriter + 1 - place}));
    }
  }
}

}  // namespace
