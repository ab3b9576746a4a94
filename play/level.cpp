#include <utility>

#include "common/common.h"
#include "gfx/canvas.h"
#include "play/game.h"
#include "widgets/button.h"
#include "widgets/presses.h"

// Shared border rows go to the upper button.
int levelband(int x, int y) {
  if (x < 150 || x > 350) return 0;
  if (y >= 225 && y <= 275) return 1;
  if (y >= 275 && y <= 325) return 2;
  if (y >= 325 && y <= 375) return 3;
  return 0;
}

int chooselevel() {
  Text t(250, 200, "Choose level:");
  Button b1(250, 250, "Easy");
  Button b2(250, 300, "Medium");
  Button b3(250, 350, "Hard");
  // A screen reader says the caption with the button the focus comes to.
  for (Button* b : {&b1, &b2, &b3}) b->r.setRole(canvas::Role::PushButton, "Choose level:");
  pressscreen chooser;
  for (int y = 250; y <= 350; y += 50) chooser.stops.push_back({250, y, 200, 50});
  chooser.band = [](int x, int y) { return levelband(x, y) - 1; };
  chooser.arrowsmove = true;
  chooser.hotkeys = "EMH";
  level = pressloop(std::move(chooser)).next() + 1;
  return level;
}
