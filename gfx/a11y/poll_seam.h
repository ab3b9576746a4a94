// The one seam between the accessibility bus and the backends: each wait
// of a backend polls the bus's descriptors beside its display's, so GLib's
// sources (the bridge's D-Bus traffic) run on the game's one thread, from
// inside the kit's calls, and an idle game wakes for nothing else. Without
// a bus both calls do nothing.
#pragma once

#include <poll.h>

#include <vector>

namespace canvas::detail::a11y {

// Before a poll: brings the tree in line with the screen, adds the bus's
// descriptors to fds and shortens timeoutMs (-1: none) to what GLib needs.
void addBusToPoll(std::vector<pollfd>& fds, int& timeoutMs);
// After that poll, with the same fds: runs what became ready.
void serveBus(const std::vector<pollfd>& fds);
// A poll of the bus alone that does not wait, for a backend's pump.
void serveBusNow();
// Whether there is a bus to serve at all.
bool busConnected();
// Whether a screen reader answered a key since last asked, which may have
// let input through to the game: a wait for input then ends.
bool keysAnswered();

}  // namespace canvas::detail::a11y
