// SDL's wait for an event, which polls the X connection alone, made to
// poll the accessibility bus beside it when the kit is on one.
#pragma once

#include <SDL.h>

namespace canvas::detail {

// The X connection's descriptor, or -1 under another SDL driver.
int xConnectionFd(SDL_Window* window);
// As SDL_WaitEventTimeout (timeoutMs -1: SDL_WaitEvent), serving the bus
// while it waits; false too, before the time is up, when a screen reader
// answered a key.
bool waitEvent(int xFd, SDL_Event& event, int timeoutMs);
// Moves what the bus sent meanwhile along, without waiting.
void serveBusWithoutWaiting();

}  // namespace canvas::detail
