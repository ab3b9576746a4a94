// The main menu: five buttons, and the screens that their bands open.
#pragma once

// The screens behind the first four buttons. The program passes the game's
// own; a test may pass its own to watch the dispatch.
struct MenuScreens {
  void (*game)();
  void (*levels)();
  void (*howto)();
  void (*scores)();
};

enum class MenuChoice { None, Game, Levels, HowTo, Scores, Exit };

// The button whose band takes a press; bands are inclusive and the upper
// of two bands wins their shared row.
MenuChoice menuband(int x, int y);

// Builds the menu and serves it until "Exit Game"; returns the exit status
// after the farewell.
int runmenu(const MenuScreens& screens);
