/*
 * Runs the main menu as a loop: a choice comes in, the buttons are hidden, the chosen screen runs
 * until it returns, and the buttons are shown again. The press loop deals in stop numbers counted
 * from 0, the rest in MenuChoice, whose 0 is None, so values shift by one between them. Exit ends
 * the loop and leads to the farewell.
 */
#include "app/menu.h"

#include <utility>

#include "gfx/canvas.h"
#include "widgets/button.h"
#include "widgets/farewell.h"
#include "widgets/presses.h"

MenuChoice menuband(int x, int y) {
  if (x < 150 || x > 350) return MenuChoice::None;
  if (y >= 225 && y <= 275) return MenuChoice::Game;
  if (y >= 275 && y <= 325) return MenuChoice::Levels;
  // Ends at 374, so row 375 goes to Scores, while row 325 stays with Levels, tested first.
  if (y >= 325 && y <= 374) return MenuChoice::HowTo;
  if (y >= 375 && y <= 425) return MenuChoice::Scores;
  if (y >= 425 && y <= 475) return MenuChoice::Exit;
  return MenuChoice::None;
}

namespace {

pressscreen menuscreen() {
  pressscreen menu;
  // Five stops, y 250 to 450, in the order of MenuChoice from Game on; reordering either breaks
  // the numbering.
  for (int y = 250; y <= 450; y += 50) menu.stops.push_back({250, y, 200, 50});
  menu.band = [](int x, int y) {
    MenuChoice choice = menuband(x, y);
    // Levels, value 2, becomes stop 1, and nextchoice adds the one back.
    return choice == MenuChoice::None ? nochoice : static_cast<int>(choice) - 1;
  };
  menu.arrowsmove = true;
  return menu;
}

MenuChoice nextchoice(pressloop& loop) { return static_cast<MenuChoice>(loop.next() + 1); }

void (*screenfor(MenuChoice choice, const MenuScreens& screens))() {
  switch (choice) {
    case MenuChoice::Game:
      return screens.game;
    case MenuChoice::Levels:
      return screens.levels;
    case MenuChoice::HowTo:
      return screens.howto;
    case MenuChoice::Scores:
      return screens.scores;
    default:
      // No screen to run: runmenu then just shows the menu again.
      return nullptr;
  }
}

// One repaint for all five and the focus, so that the menu comes back
// together with the teardown of the screen that was left, at once. The
// focus comes back to the button that opened that screen.
void showmenu(Button* const (&menu)[5], pressloop& loop, bool shown) {
  canvas::beginFrame();
  for (Button* b : menu) shown ? b->show() : b->hide();
  shown ? loop.back() : loop.leave();
  canvas::endFrame();
}

}  // namespace

int runmenu(const MenuScreens& screens) {
  canvas::beginFrame();
  Button b1(250, 250, "Start Game");
  Button b2(250, 300, "Level Description");
  Button b3(250, 350, "How to play");
  Button b4(250, 400, "View Highscores");
  Button b5(250, 450, "Exit Game");
  canvas::endFrame();
  Button* menu[] = {&b1, &b2, &b3, &b4, &b5};

  pressloop loop(menuscreen());
  for (MenuChoice choice = nextchoice(loop); choice != MenuChoice::Exit;
       choice = nextchoice(loop)) {
    showmenu(menu, loop, false);
    if (auto screen = screenfor(choice, screens)) screen();
    showmenu(menu, loop, true);
  }
  Text t2;
  slidefarewell(t2, 200, 500);
  return 0;
}
