// Plays one tour of the whole game on the headless kit and saves a picture
// of every screen: the README's screenshots come from here.
// Usage: letrivo_tour <folder for the pictures> [scale, 1 by default]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/banner.h"
#include "app/menu.h"
#include "gfx/canvas.h"
#include "gfx/testing.h"
#include "help/help.h"
#include "play/play.h"
#include "puzzle/puzzle.h"
#include "scores/scores.h"

namespace {

namespace kit = canvas::testing;

// One step of the tour: act runs once, on the first idle call at which ready returns true. Steps
// run strictly in list order, so several can wait for the same text.
struct Step {
  std::function<bool()> ready;
  std::function<void()> act;
};

// Only position 0 is tried, so the text must begin with the prefix: "Enter your name" also matches
// "Enter your name: Ada".
bool showing(const std::string& prefix) {
  for (const auto& text : kit::visibleTexts()) {
    if (text.text.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

bool always() { return true; }

std::function<bool()> when(std::string prefix) {
  return [prefix] { return showing(prefix); };
}

// Must be set before a snapshot runs, since snap reads it when the step acts, not when the list is
// built.
std::string folder;

// A picture that can't be written is reported on stderr, but the tour goes on and its exit status
// stays the same.
std::function<void()> snap(const std::string& name) {
  return [name] {
    std::string path = folder + "/" + name + ".png";
    if (!kit::snapshot(path)) std::fprintf(stderr, "could not write %s\n", path.c_str());
  };
}

std::function<void()> press(int x, int y) {
  return [x, y] { kit::pressAt(x, y); };
}

// The picture comes first, because the press may change the screen.
std::function<void()> snapThenPress(const std::string& name, int x, int y) {
  return [name, x, y] {
    snap(name)();
    kit::pressAt(x, y);
  };
}

void typeName(const std::string& name) {
  for (char ch : name) kit::typeKey(ch);
}

// Picks the letters of all but the last two words, and two letters that
// belong to no word, so the result shows every colour.
void pickSomeLetters() {
  int wrong = 0;
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 15; ++c) {
      bool wordLetter = gridsolution[r][c] != '#';
      // Word letters are picked by cell number, row by row: below 170 means rows 0 to 10 and
      // columns 0 to 4 of row 11. For other cells, ++wrong comes last, so it counts only cells
      // that pass both tests, and it is never zero, so it doesn't alter the result.
      bool pick = wordLetter ? r * 15 + c < 170 : wrong < 2 && (r + c) % 7 == 3 && ++wrong;
      if (pick) kit::pressAt(50 + 20 * c, 150 + 20 * r);
    }
  }
}

std::vector<Step> tour() {
  return {
      {when("Exit Game"), snapThenPress("menu", 250, 300)},
      {when("Description of levels:"), snapThenPress("level-description", 250, 550)},
      {when("Exit Game"), press(250, 350)},
      {when("How to Play"), snapThenPress("how-to-play", 250, 550)},
      {when("Exit Game"), press(250, 400)},
      {when("No Highscores Available"), snapThenPress("highscores-none", 250, 550)},
      {when("Exit Game"), press(250, 250)},
      {when("Enter your name"), [] { typeName("Ada"); }},
      {when("Enter your name: Ada"),
       [] {
         snap("name-entry")();
         kit::typeKey(13);
       }},
      {when("Choose level:"), snapThenPress("choose-level", 250, 300)},
      {when("seconds left!"),
       [] {
         kit::advance(25);
         pickSomeLetters();
       }},
      {always, snapThenPress("board", 425, 460)},
      {when("You have scored"), snapThenPress("result", 150, 525)},
      {when("Exit Game"), press(250, 400)},
      {when("Highscores:"), snapThenPress("highscores", 250, 550)},
      {when("Exit Game"), press(250, 450)},
  };
}

}  // namespace

int main(int argc, char** argv) {
  double scale = argc == 3 ? std::atof(argv[2]) : 1;
  if (argc < 2 || argc > 3 || scale <= 0) {
    std::fprintf(stderr, "usage: letrivo_tour <folder for the pictures> [scale]\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  // Made absolute before chdir, or a relative folder would end up inside the scratch directory.
  folder = std::filesystem::absolute(argv[1]).string();
  char scratch[] = "/tmp/letrivo-tour-XXXXXX";
  if (!mkdtemp(scratch) || chdir(scratch) != 0) return 1;  // a fresh score file

  std::vector<Step> steps = tour();
  std::size_t next = 0;
  kit::useHeadless(scale);
  kit::onIdle([&] {
    // At most one step per idle call; next moves on before act runs, so an idle call made from
    // within act would look at the following step.
    if (next < steps.size() && steps[next].ready()) steps[next++].act();
  });
  canvas::initCanvas("Letrivo", 500, 600);
  design();
  snap("banner")();
  int status = runmenu({playgame, showrules, howtoplay, highscores});
  std::filesystem::remove_all(scratch);
  // The menu can return before the list is used up, which counts as failure whatever its status.
  if (next != steps.size()) {
    std::fprintf(stderr, "the tour stopped at step %zu\n", next);
    return 1;
  }
  return status;
}
