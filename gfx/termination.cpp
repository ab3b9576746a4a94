#include "gfx/termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace canvas::detail {

namespace {

// A signal handler may do next to nothing; so once the window is open the
// handler writes a byte into a pipe, which a backend's poll watches or a
// thread of the backend turns into its own quit event. The game then ends
// where a close would end it, between its own steps: never halfway through
// writing the score table.
int wakePipe[2] = {-1, -1};
std::atomic<bool> deferred{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");

extern "C" void onTermination(int) {
  if (!deferred.load()) _exit(0);
  int saved = errno;
  char byte = 0;
  [[maybe_unused]] ssize_t written = write(wakePipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

void handleTermination() {
  if (wakePipe[0] >= 0 || pipe2(wakePipe, O_CLOEXEC) != 0) return;
  // A flood of signals must not block the handler on a full pipe.
  fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
  struct sigaction action {};
  action.sa_handler = onTermination;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // SIGHUP: the terminal closed, or the session logs out.
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    // A signal the program was started with ignored stays ignored, as a
    // shell's background job ignores SIGINT and nohup SIGHUP.
    struct sigaction before {};
    if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(number, &action, nullptr);
  }
}

void deferTermination() { deferred = true; }

int terminationFd() {
  handleTermination();
  return wakePipe[0];
}

}  // namespace canvas::detail
