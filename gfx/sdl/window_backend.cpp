#include "gfx/sdl/window_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "gfx/key_text.h"
#include "gfx/paced_window.h"
#include "gfx/placement.h"
#include "gfx/raster/raster.h"
#include "gfx/sdl/bus_wait.h"
#include "gfx/sdl/sdl_input.h"
#include "gfx/sdl/sdl_termination.h"
#include "gfx/sdl/video_start.h"
#include "gfx/sdl/window_fit.h"
#include "gfx/sdl/window_icon.h"
#include "gfx/sdl/window_screen.h"
#include "gfx/sdl/x11_keys.h"
#include "gfx/sdl/x11_window_gone.h"

namespace canvas::detail {
namespace {

class WindowBackend : public PacedWindow {
 public:
  ~WindowBackend() override;
  void open(const std::string& title, int width, int height) override;
  double scale() const override { return placement_.scale; }
  void attach(const std::uint32_t* pixels, int width, int height) override;
  void pump(InputQueue& queue) override;
  void idle(InputQueue& queue) override;
  std::optional<Point> screenOrigin() const override;

 protected:
  bool showFrame(const std::uint32_t* pixels, Rect changed) override;
  void waitUntil(Clock::time_point deadline, InputQueue& queue) override;

 private:
  void take(const SDL_Event& event, InputQueue& queue);
  void showWhole();
  void followSystemShift();
  Placement measure();
  bool refit();
  Point unitsAt(int windowX, int windowY) const;

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowScreen> screen_;
  int unitsWide_ = 0, unitsHigh_ = 0;
  Placement placement_;
  double pixelsPerPoint_ = 1;  // device pixels per window coordinate (Wayland's high DPI)
  const std::uint32_t* pixels_ = nullptr;  // the kit's shown picture, for exposes
  int pictureWidth_ = 0, pictureHeight_ = 0;
  SdlInput input_;
  int display_ = -1;  // the display the window was last fitted to
  int xFd_ = -1;      // the X connection, which the waits poll beside the accessibility bus
};

WindowBackend::~WindowBackend() {
  screen_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void WindowBackend::open(const std::string& title, int width, int height) {
  startVideo();
  // Hidden until it has the size that fits its display.
  auto create = [&] {
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                            height,
                            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  };
  window_ = create();
  if (!window_) cannotOpen();
  watchWindowDestroyed(window_);
  // Setting SDL's event filter drops every event queued by then: set before
  // a signal can queue its quit event, which would be lost.
  followSystemShift();
  closeOnTermination();
  unitsWide_ = width;
  unitsHigh_ = height;
  display_ = SDL_GetWindowDisplayIndex(window_);
  fitOpeningWindow(window_, width, height);
  setWindowIcon(window_);
  SDL_ShowWindow(window_);
  screen_ = makeWindowScreen(window_);
  placement_ = measure();
  SDL_StartTextInput();
  xFd_ = xConnectionFd(window_);
}

// The X events that SDL would copy for the game are read as SDL sends them,
// before its own event for the same key, and never queued, but for a key's
// and the window's destruction: a copy of every one would wake the idle
// poll, a key wakes it anyway, and the destruction ends the wait it comes
// in. A key's message is gone once SDL has queued it, so its record goes
// in a queue of its own, which SDL's copy in its queue marks the place of.
void WindowBackend::followSystemShift() {
  SDL_SetEventFilter(
      [](void* self, SDL_Event* event) {
        if (event->type != SDL_SYSWMEVENT) return 1;
        if (!event->syswm.msg) return 0;
        SdlInput& input = static_cast<WindowBackend*>(self)->input_;
        if (auto shifted = x11KeyPressShifted(*event->syswm.msg)) input.noteSystemShift(*shifted);
        noteWindowDestroyed(*event->syswm.msg);
        auto key = x11Key(*event->syswm.msg);
        if (key) {
          // Screen readers read Num Lock from a bit of its own, whichever
          // modifier holds it on this keyboard, as the Wayland window tells them.
          unsigned modifiers = key->modifiers | (key->numLock ? kNumLockInEffect : 0);
          input.noteStroke(
              {key->pressed, key->keycode, key->keysym, modifiers, keyText(key->keysym)});
        }
        return key || windowDestroyed() ? 1 : 0;
      },
      this);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void WindowBackend::attach(const std::uint32_t* pixels, int width, int height) {
  pixels_ = pixels;
  pictureWidth_ = width;
  pictureHeight_ = height;
  showWhole();
}

void WindowBackend::showWhole() {
  if (!pixels_) return;
  screen_->show(pixels_, pictureWidth_, pictureHeight_, {0, 0, pictureWidth_, pictureHeight_},
                placement_, true);
}

// Where the picture goes in the window as it is now, and how many of its
// pixels a window coordinate spans.
Placement WindowBackend::measure() {
  int drawableWidth = 0, drawableHeight = 0;
  screen_->drawableSize(drawableWidth, drawableHeight);
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  if (pointsWide > 0) pixelsPerPoint_ = static_cast<double>(drawableWidth) / pointsWide;
  return fitPicture(drawableWidth, drawableHeight, unitsWide_, unitsHigh_);
}

// A new size of the window, or of its pixels (a move to a screen of
// another scale): the picture is placed again, and drawn again when its
// scale changes, which attaches the new picture. True when it was shown.
bool WindowBackend::refit() {
  Placement fitted = measure();
  if (fitted == placement_) return false;
  bool newScale = fitted.scale != placement_.scale;
  placement_ = fitted;
  if (newScale && rescaled) {
    rescaled(fitted.scale);
  } else {
    showWhole();
  }
  return true;
}

std::optional<Point> WindowBackend::screenOrigin() const {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  return Point{static_cast<int>(x * pixelsPerPoint_) + placement_.x,
               static_cast<int>(y * pixelsPerPoint_) + placement_.y};
}

Point WindowBackend::unitsAt(int windowX, int windowY) const {
  return toUnits(placement_, windowX * pixelsPerPoint_, windowY * pixelsPerPoint_);
}

bool WindowBackend::showFrame(const std::uint32_t* pixels, Rect changed) {
  pixels_ = pixels;
  screen_->show(pixels_, pictureWidth_, pictureHeight_, changed, placement_, false);
  return true;
}

void WindowBackend::take(const SDL_Event& event, InputQueue& queue) {
  if (windowDestroyed()) std::exit(0);
  switch (event.type) {
    case SDL_QUIT:
      std::exit(0);
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          std::exit(0);
        case SDL_WINDOWEVENT_EXPOSED:
          if (!refit()) showWhole();
          break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          if (event.window.data1 != display_) {
            display_ = event.window.data1;
            fitMovedWindow(window_, unitsWide_, unitsHigh_);
          }
          refit();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          refit();
          break;
        default:
          break;
      }
      break;
    default:
      input_.take(event, queue, [this](int x, int y) { return unitsAt(x, y); });
      break;
  }
}

void WindowBackend::pump(InputQueue& queue) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) take(event, queue);
  if (windowDestroyed()) std::exit(0);
  serveBusWithoutWaiting();
}

// Events that are not input (exposes, focus, a bare pointer's moves) are
// handled within the wait, which goes on: they change nothing the game sees.
void WindowBackend::idle(InputQueue& queue) {
  for (;;) {
    int timeout = idleWaitMs();
    // The second has turned: the game must read the clock before any wait,
    // or an event that is not input would leave the next one waiting for input.
    if (timeout == 0) return;
    SDL_Event event;
    bool arrived = waitEvent(xFd_, event, timeout);
    if (!arrived) return;
    take(event, queue);
    pump(queue);
    if (!queue.empty()) return;
  }
}

void WindowBackend::waitUntil(Clock::time_point deadline, InputQueue& queue) {
  for (;;) {
    pump(queue);
    auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    SDL_Event event;
    if (ms > 0 && waitEvent(xFd_, event, static_cast<int>(ms))) {
      take(event, queue);
    } else if (ms == 0) {
      std::this_thread::sleep_for(left);
    }
  }
}

}  // namespace

std::unique_ptr<Backend> makeSdlBackend() { return std::make_unique<WindowBackend>(); }

}  // namespace canvas::detail
