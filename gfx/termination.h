#pragma once

namespace canvas::detail {

// From now on SIGTERM and SIGINT act as the window's close button: the next
// kit call that collects input ends the program with status 0.

// For SDL's event loop: each signal becomes a quit event. Needs SDL's event
// queue, so it comes after SDL_Init.
void closeOnTermination();

// For a loop that polls descriptors itself: the descriptor that becomes
// readable when a signal came.
int terminationFd();

// For a loop that polls descriptors itself beside SDL's queue, which wakes
// only SDL's own wait: readable once a signal's quit event is in the queue;
// -1 before closeOnTermination.
int quitQueuedFd();

}  // namespace canvas::detail
