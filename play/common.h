// State shared by a game and the score table: the player, the level, and the
// error stop of a game.
#pragma once

struct playername {
  int len;        // bytes of UTF-8 in name
  char name[20];  // zero-terminated, at most 19 bytes of whole characters
};

extern playername player;
extern int level;  // 1 Easy, 2 Medium, 3 Hard

// Shows the game's one error message, waits 3 seconds and ends the program
// with status 1. cause is written to standard error for whoever runs the game.
// The message goes into statusline when a play screen shows one, so that it
// replaces whatever the status line said; otherwise it stands on its own.
[[noreturn]] void quitonerror(const char* cause);

class Text;
extern Text* statusline;  // the play screen's status line while it is up
