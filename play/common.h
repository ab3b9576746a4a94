// State shared by a game and the score table: the player, the level, and the
// error stop of a game.
#pragma once

struct playername {
  int len;        // characters in name
  char name[20];  // zero-terminated, at most 19 characters
};

extern playername player;
extern int level;  // 1 Easy, 2 Medium, 3 Hard

// Shows the game's one error message, waits 3 seconds and ends the program
// with status 1. cause is written to standard error for whoever runs the game.
[[noreturn]] void quitonerror(const char* cause);
