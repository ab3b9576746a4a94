#include "gfx/sdl/bus_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "gfx/a11y/poll_seam.h"
#include "gfx/sdl/sdl_termination.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace canvas::detail {
namespace {

using Clock = std::chrono::steady_clock;
// Under an SDL driver whose descriptor the kit cannot see, the wait looks
// at the bus this often.
constexpr int kBlindSliceMs = 20;

}  // namespace

int xConnectionFd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    return ConnectionNumber(info.info.x11.display);
#else
  (void)window;
#endif
  return -1;
}

// SDL_PollEvent reads everything the X connection holds, so that an empty
// queue means a quiet socket: a poll of it then waits for what comes next.
bool waitEvent(int xFd, SDL_Event& event, int timeoutMs) {
  if (!a11y::busConnected())
    return timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
  auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    if (SDL_PollEvent(&event)) return true;
    int left = -1;
    if (timeoutMs >= 0) {
      left = static_cast<int>(
          std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count());
      if (left <= 0) return false;
    }
    // A descriptor of -1 is one that poll passes over.
    std::vector<pollfd> fds = {{quitQueuedFd(), POLLIN, 0}, {xFd, POLLIN, 0}};
    if (xFd < 0 && (left < 0 || left > kBlindSliceMs)) left = kBlindSliceMs;
    a11y::addBusToPoll(fds, left);
    poll(fds.data(), fds.size(), left);
    a11y::serveBus(fds);
    // A screen reader's answer lets a key through to the game.
    if (a11y::keysAnswered()) return false;
  }
}

void serveBusWithoutWaiting() { a11y::serveBusNow(); }

}  // namespace canvas::detail
