// Starting SDL's video for the game's window: the driver a desktop session
// is best served by, the desktop's name for the game, and the screen saver
// left to the desktop.
#pragma once

namespace canvas::detail {

// Starts SDL's video, or ends the program with status 1 and one line on
// stderr when there is no display to show a window on.
void startVideo();

// After a window could not be made on the driver startVideo chose by
// itself: true when SDL now runs on the next driver to try, false when
// there is none.
bool fallBackFromVideo();

// Ends the program with status 1 and SDL's reason on stderr.
[[noreturn]] void cannotOpen();

}  // namespace canvas::detail
