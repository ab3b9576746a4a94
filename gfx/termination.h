#pragma once

namespace canvas::detail {

// Puts the handlers of SIGTERM, SIGINT and SIGHUP in place, once. Until the
// window is open a signal ends the program with status 0 at once: nothing
// of the program's own is under way then, and what the window's start waits
// for (a session bus launched for the display, a busy X server) may take
// seconds.
void handleTermination();

// From now on a signal acts as the window's close button: the next kit call
// that collects input ends the program with status 0.
void deferTermination();

// Readable once a deferred signal came, for a backend's poll or a thread of
// its own to watch; puts the handlers in place first where they are not.
int terminationFd();

}  // namespace canvas::detail
