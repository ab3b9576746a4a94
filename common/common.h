// State shared by a game and the score table: the player, the level, and the
// error stop of a game.
#pragma once

#include <new>

#include "gfx/canvas.h"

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

extern Text* statusline;  // the play screen's status line while it is up

// The error stop made ready before the first step that can fail; the
// program makes one at its start. Its message is drawn already, hidden, so
// that stopping needs no memory, since the failure may be that memory ran
// out. While one is alive, a new that cannot be met and a shortage that
// Cairo reports lead to the error stop, in a game or on any other screen.
// GLib's own allocations, Pango's among them, never come back: GLib ends
// the program itself when one fails.
class quitready {
 public:
  quitready();
  ~quitready();
  quitready(const quitready&) = delete;
  quitready& operator=(const quitready&) = delete;

  void show();  // the message, in place of the status line when there is one

 private:
  Text message;
  quitready* outer;
  std::new_handler before;
};
