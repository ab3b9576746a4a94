#include "gfx/window_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace canvas::detail {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16'667);

class WindowBackend : public Backend {
 public:
  ~WindowBackend() override;
  void open(const std::string& title, int width, int height) override;
  void attach(const std::uint32_t* pixels) override;
  void present(const std::uint32_t* pixels, int width, Rect changed, InputQueue& queue) override;
  void pump(InputQueue& queue) override;
  void idle(InputQueue& queue) override;
  void sleep(double seconds, InputQueue& queue) override;
  std::time_t wallClock() override { return std::time(nullptr); }

 private:
  void take(const SDL_Event& event, InputQueue& queue);
  void sleepUntil(Clock::time_point deadline, InputQueue& queue);
  void blit(Rect area);

  SDL_Window* window_ = nullptr;
  const std::uint32_t* lastPixels_ = nullptr;  // the kit's shown picture, for exposes
  int width_ = 0, height_ = 0;
  static constexpr int kBriskPolls = 200;
  int emptyPolls_ = 0;  // polls in a row that found nothing
};

WindowBackend::~WindowBackend() {
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void WindowBackend::open(const std::string& title, int width, int height) {
  // A software framebuffer: without this SDL may load a GPU stack for the
  // window surface, which costs about 100 MB for a game that blits pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // The first click on a window that is not focused still counts.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "Letrivo: cannot open a window: %s\n", SDL_GetError());
    std::exit(1);
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_SHOWN);
  if (!window_) {
    std::fprintf(stderr, "Letrivo: cannot open a window: %s\n", SDL_GetError());
    std::exit(1);
  }
  width_ = width;
  height_ = height;
  SDL_StartTextInput();
}

void WindowBackend::attach(const std::uint32_t* pixels) {
  lastPixels_ = pixels;
  blit({0, 0, width_, height_});
}

void WindowBackend::blit(Rect area) {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target || !lastPixels_) return;
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(lastPixels_), width_, height_,
                                         32, width_ * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!source) return;
  SDL_Rect rect{area.x, area.y, area.w, area.h};
  SDL_BlitSurface(source, &rect, target, &rect);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

void WindowBackend::present(const std::uint32_t* pixels, int, Rect changed, InputQueue& queue) {
  lastPixels_ = pixels;
  blit(changed);
  // Hold the new picture for one display frame, so that a run of repaints
  // is seen as an animation; input keeps queueing meanwhile.
  sleepUntil(Clock::now() + kFrame, queue);
}

void WindowBackend::take(const SDL_Event& event, InputQueue& queue) {
  switch (event.type) {
    case SDL_QUIT:
      std::exit(0);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) blit({0, 0, width_, height_});
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) std::exit(0);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        queue.push(pressEvent(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        queue.push(releaseEvent(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.state & SDL_BUTTON_LMASK)
        queue.push(dragEvent(event.motion.x, event.motion.y));
      break;
    case SDL_TEXTINPUT:
      // Text as typed, one event per UTF-8 byte; control characters are
      // not text, and Enter and Backspace come from their key presses.
      for (const char* c = event.text.text; *c; ++c) {
        auto byte = static_cast<unsigned char>(*c);
        if (byte >= 32 && byte != 127) queue.push(keyEvent(*c));
      }
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
        queue.push(keyEvent(13));
      } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
        queue.push(keyEvent(8));
      }
      break;
    default:
      break;
  }
}

void WindowBackend::pump(InputQueue& queue) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) take(event, queue);
}

// The wait ends as soon as input arrives, so its length only decides how
// often an idle game wakes up: every millisecond at first, then, once the
// player has left it alone for a moment, every 10 ms.
void WindowBackend::idle(InputQueue& queue) {
  int timeout = emptyPolls_ < kBriskPolls ? 1 : 10;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout)) {
    take(event, queue);
    pump(queue);
  }
  emptyPolls_ = queue.empty() ? emptyPolls_ + 1 : 0;
}

void WindowBackend::sleepUntil(Clock::time_point deadline, InputQueue& queue) {
  for (;;) {
    pump(queue);
    auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    SDL_Event event;
    if (ms > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(ms))) {
      take(event, queue);
    } else if (ms == 0) {
      std::this_thread::sleep_for(left);
    }
  }
}

void WindowBackend::sleep(double seconds, InputQueue& queue) {
  auto duration = std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
  sleepUntil(Clock::now() + duration, queue);
}

}  // namespace

std::unique_ptr<Backend> makeWindowBackend() { return std::make_unique<WindowBackend>(); }

}  // namespace canvas::detail
