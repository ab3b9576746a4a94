#include "gfx/sdl/sdl_termination.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "gfx/termination.h"

namespace canvas::detail {

namespace {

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
  }
}

}  // namespace

void closeOnTermination() {
  static bool forwarding = false;
  if (forwarding) return;
  int fd = terminationFd();
  if (fd < 0) return;
  forwarding = true;
  std::thread(forwardTermination, fd).detach();
}

}  // namespace canvas::detail
