// Which of libdecor's plugins draws the title bar. libdecor takes the GTK
// plugin over the Cairo one wherever both are installed, and the GTK one
// brings GTK and its threads into the game: some 6 MB more than the whole
// window costs otherwise. The Cairo plugin draws the same bar from what
// the game loads anyway.
#pragma once

namespace canvas::detail::wayland {

// Before libdecor starts: where both plugins are installed and the player
// has not named a plugin folder (LIBDECOR_PLUGIN_DIR), points libdecor at
// a folder of the session's runtime folder that offers only the Cairo one.
// Returns whether it did, for restoring the environment once libdecor has
// read it.
bool preferCairoDecorations();
void forgetDecorationFolder();

// While it stands, what is written to stderr goes nowhere: libdecor says
// "No plugins found, falling back on no decorations" there by itself where
// no plugin serves (a compositor that draws the title bar, a desktop without
// the plugin package), which is no fault of the game's. Errors reach the game
// through libdecor's error callback, which writes its own line.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace canvas::detail::wayland
