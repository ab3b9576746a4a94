#include "gfx/sdl/sdl_termination.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "gfx/termination.h"

namespace canvas::detail {

namespace {

// Readable once a quit event is in SDL's queue, for a wait that polls
// descriptors itself: SDL's queue wakes only SDL's own wait.
int queuedPipe[2] = {-1, -1};

// Pushing an SDL event is not for a signal handler: a thread reads the
// kit's signal pipe and pushes a quit event for each signal, trying again
// where SDL refuses (its queue full), so no signal is lost.
void forwardTermination(int fd) {
  char byte;
  for (;;) {
    ssize_t got = read(fd, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got != 1) return;  // no signal can come through a broken pipe
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    while (SDL_PushEvent(&quit) <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    [[maybe_unused]] ssize_t written = write(queuedPipe[1], &byte, 1);
  }
}

}  // namespace

void closeOnTermination() {
  static bool forwarding = false;
  if (forwarding) return;
  int fd = terminationFd();
  if (fd < 0) return;
  forwarding = true;
  if (pipe2(queuedPipe, O_CLOEXEC) == 0) fcntl(queuedPipe[1], F_SETFL, O_NONBLOCK);
  std::thread(forwardTermination, fd).detach();
}

int quitQueuedFd() { return queuedPipe[0]; }

}  // namespace canvas::detail
