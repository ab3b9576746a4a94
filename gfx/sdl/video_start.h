// Starting SDL's video for the game's window: the driver a desktop session
// is best served by, the desktop's name for the game, and the screen saver
// left to the desktop.
#pragma once

#include <string>

namespace canvas::detail {

// Starts SDL's video, or ends the program with status 1 and one line on
// stderr when there is no display to show a window on. Unless the player
// names a driver, SDL runs on X11 alone: Wayland has the kit's own window,
// and SDL's Wayland driver is not to touch a compositor at all.
void startVideo();

// The drivers the player named (SDL_VIDEODRIVER's, the Wayland one taken
// out), for SDL to try in turn in place of the session's choice.
void useSdlDrivers(const std::string& drivers);

// The reason a Wayland compositor could not serve, given as the game's
// line should X11 fail too.
void explainIfX11Fails(const std::string& why);

// Ends the program with status 1 and SDL's reason on stderr.
[[noreturn]] void cannotOpen();

}  // namespace canvas::detail
