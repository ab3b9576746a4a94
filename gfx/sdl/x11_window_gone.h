// Another X client may destroy the game's window (xdotool windowclose, a
// session tool): SDL takes that for nothing, and its next request about the
// window fails, which Xlib's default handler turns into an end with status
// 1 and a report of the failed request. To the player it is the window
// closing.
#pragma once

struct SDL_SysWMmsg;
struct SDL_Window;

namespace canvas::detail {

// From now on a failed request about this window (X11 only) or the news
// that it was destroyed counts as its end, and nothing is reported of it;
// any other failure is left to the handler that was in place.
void watchWindowDestroyed(SDL_Window* window);

// Notes the window's destruction where the message tells of it.
void noteWindowDestroyed(const SDL_SysWMmsg& msg);

// The window watched is gone.
bool windowDestroyed();

}  // namespace canvas::detail
