#pragma once

namespace canvas::detail {

// For SDL's event loop: each deferred signal becomes a quit event. Needs
// SDL's event queue, so it comes after SDL_Init.
void closeOnTermination();

// For a wait that polls descriptors itself beside SDL's queue: readable once
// a signal's quit event is in the queue; -1 before closeOnTermination.
int quitQueuedFd();

}  // namespace canvas::detail
