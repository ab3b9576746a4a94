// A headless canvas in a fresh working directory, a known puzzle, and a way
// to drive a screen step by step from its idle polls.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/common.h"
#include "game_state.h"
#include "headless_fixture.h"
#include "puzzle/puzzle.h"
#include "scores/tablefile.h"
#include "widgets/presses.h"

class PlayScreen : public HeadlessCanvas {
 protected:
  void SetUp() override {
    HeadlessCanvas::SetUp();
    canvas::testing::setStuckAfter(300);
    resetgamestate();  // each screen as reached by a click, unless a test says
    home_ = std::filesystem::current_path();
    char pattern[] = "/tmp/letrivo-play-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    workdir_ = pattern;
    std::filesystem::current_path(workdir_);
  }
  void TearDown() override {
    canvas::testing::onIdle({});
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(workdir_);
  }

 private:
  std::filesystem::path home_, workdir_;
};

// One step of a test script, run at an empty poll of the screen; it returns
// true when done, false to be run again at the next empty poll.
using step = std::function<bool()>;

inline step act(std::function<void()> action) {
  return [action] {
    action();
    return true;
  };
}

// Runs the steps in order; after the last the screen is left to itself, and
// the stuck guard fails a test that never lets it return.
inline void runsteps(std::vector<step> steps) {
  auto next = std::make_shared<std::size_t>(0);
  auto all = std::make_shared<std::vector<step>>(std::move(steps));
  canvas::testing::onIdle([next, all] {
    if (*next < all->size() && (*all)[*next]()) ++*next;
  });
}

inline void runsteps(const std::vector<std::function<void()>>& actions) {
  std::vector<step> steps;
  for (const auto& a : actions) steps.push_back(act(a));
  runsteps(std::move(steps));
}

// The press point at the centre of a board cell.
inline int cellx(int c) { return 50 + 20 * c; }
inline int celly(int r) { return 150 + 20 * r; }
inline void pressCell(int c, int r) { canvas::testing::pressAt(cellx(c), celly(r)); }

// A puzzle with a known solution: the rows of gridsolution as given, every
// other cell shown as a lower-case-free filler letter.
inline void fillpuzzle(const std::vector<std::string>& solutionrows) {
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 15; ++c) {
      char cell = r < static_cast<int>(solutionrows.size()) ? solutionrows[r][c] : '#';
      gridsolution[r][c] = cell;
      grid[r][c] = cell == '#' ? static_cast<char>('A' + (r * 15 + c) % 26) : cell;
    }
  }
  for (int k = 0; k < 10; ++k) words[k] = "WORD" + std::string(1, static_cast<char>('A' + k));
}

// Ten word letters in row 2, columns 2 to 11.
inline void tenletterpuzzle() {
  fillpuzzle({"###############", "###############", "##ABCDEFGHIJ###"});
}

inline std::vector<std::pair<int, int>> wordcells() {
  std::vector<std::pair<int, int>> cells;
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 15; ++c) {
      if (gridsolution[r][c] != '#') cells.emplace_back(c, r);
    }
  }
  return cells;
}

struct square {
  int c, r, color;
  bool operator==(const square&) const = default;
};

// The visible 19 by 19 squares, by cell.
inline std::vector<square> squares() {
  std::vector<square> found;
  for (const auto& s : canvas::testing::visibleShapes()) {
    if (s.kind != "rectangle" || s.width != 19 || s.height != 19) continue;
    found.push_back({static_cast<int>(s.x - 50) / 20, static_cast<int>(s.y - 150) / 20, s.color});
  }
  return found;
}

// Everything on screen, for checking that a press changed nothing.
inline auto scene() {
  std::vector<std::tuple<std::string, double, double, double, double, int, std::string>> all;
  for (const auto& s : canvas::testing::visibleShapes())
    all.emplace_back(s.kind, s.x, s.y, s.width, s.height, s.color, s.text);
  return all;
}

struct entry {
  std::string name;
  int s;
};

// The nine places of "Highscores.txt", read with the game's own reader, as
// the viewer reads them; a place without an entry is "-" with 0. None when
// there is no file to read.
inline std::vector<entry> readscores() {
  std::vector<entry> table;
  scoretable places;
  std::string cause;
  if (loadtable(scorefilename, places, cause) != readstatus::read) return table;
  for (const auto& place : places)
    table.push_back(place ? entry{place->name, place->s} : entry{"-", 0});
  return table;
}

inline bool scorefileexists() { return std::filesystem::exists("Highscores.txt"); }

inline void setplayer(const std::string& name) {
  player.len = static_cast<int>(name.size());
  name.copy(player.name, name.size());
  player.name[name.size()] = 0;
}

inline void pressBack() { canvas::testing::pressAt(150, 525); }
inline void pressExit() { canvas::testing::pressAt(350, 525); }
inline void pressSubmit() { canvas::testing::pressAt(425, 460); }

inline std::string clocknumber() {
  for (const auto& t : canvas::testing::visibleTexts()) {
    if (t.y == 450 && t.x != 190) return t.text;
  }
  return "";
}

// The game reads its clock in whole seconds from a start the test cannot see.
// Moving the virtual clock on until the shown number turns to 110 finds the
// very second when ten seconds have passed, and so the start.
inline step syncclock(double& startsecond) {
  return [&startsecond, begun = false]() mutable {
    if (!begun) {
      begun = true;
      canvas::testing::advance(9);
      return false;
    }
    if (clocknumber() == "110") {
      startsecond = std::floor(canvas::testing::elapsed()) - 10;
      return true;
    }
    canvas::testing::advance(0.1);
    return false;
  };
}

// Moves the virtual clock to the middle of the second when taken seconds
// have passed; the game reads it at its next pass.
inline step at(const double& startsecond, int taken) {
  return act([&startsecond, taken] {
    canvas::testing::advance(startsecond + taken + 0.5 - canvas::testing::elapsed());
  });
}

// The score lines, the status line first.
inline std::vector<std::string> shownresult() {
  std::vector<std::string> lines;
  for (const auto& t : canvas::testing::visibleTexts()) {
    if (t.y == 580 || t.y == 470 || t.y == 490) lines.push_back(t.text);
  }
  return lines;
}

// A play screen over the ten-word puzzle with a known solution, played on
// Easy by "Tester".
class KnownPuzzle : public PlayScreen {
 protected:
  void SetUp() override {
    PlayScreen::SetUp();
    tenletterpuzzle();
    level = 1;
    setplayer("Tester");
  }
};
