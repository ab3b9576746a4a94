#include "gfx/termination.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace canvas::detail {

namespace {

// A signal handler may do next to nothing, and pushing an SDL event is not
// among it; so the handler writes a byte into a pipe, which a poll watches
// or a thread of the kit turns into a quit event. The game then ends where
// a close would end it, between its own steps: never halfway through
// writing the score table.
int wakePipe[2] = {-1, -1};
int queuedPipe[2] = {-1, -1};

extern "C" void onTermination(int) {
  int saved = errno;
  char byte = 0;
  [[maybe_unused]] ssize_t written = write(wakePipe[1], &byte, 1);
  errno = saved;
}

void handleSignals() {
  if (wakePipe[0] >= 0 || pipe2(wakePipe, O_CLOEXEC) != 0) return;
  // A flood of signals must not block the handler on a full pipe.
  fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
  struct sigaction action {};
  action.sa_handler = onTermination;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGINT}) {
    // A signal the program was started with ignored stays ignored, as a
    // shell's background job ignores SIGINT.
    struct sigaction before {};
    if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(number, &action, nullptr);
  }
}

// Every signal is forwarded, and a push that SDL refuses (its queue full)
// is tried again, so no signal is lost.
void forwardTermination() {
  char byte;
  for (;;) {
    ssize_t got = read(wakePipe[0], &byte, 1);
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
  bool first = wakePipe[0] < 0;
  handleSignals();
  if (!first || wakePipe[0] < 0) return;
  if (pipe2(queuedPipe, O_CLOEXEC) == 0) fcntl(queuedPipe[1], F_SETFL, O_NONBLOCK);
  std::thread(forwardTermination).detach();
}

int quitQueuedFd() { return queuedPipe[0]; }

int terminationFd() {
  handleSignals();
  return wakePipe[0];
}

}  // namespace canvas::detail
