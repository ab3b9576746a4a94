#include "gfx/sdl/window_screen.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace canvas::detail {
namespace {

SDL_Rect toSdl(Rect r) { return {r.x, r.y, r.w, r.h}; }

// The SDL calls of a frame that can fail. A failure is said once for each
// kind: the next frame would most likely fail the same way, and a message
// a frame would bury the first one.
enum class Step {
  WindowSurface,
  WrapPicture,
  PaintMargins,
  Blit,
  UpdateWindow,
  MakeTexture,
  UpdateTexture,
  ClearRenderer,
  CopyTexture,
  kCount
};

// Says on stderr, the first time a step fails, which one it was and why.
// Returns whether the step went well.
bool went(bool ok, Step step, const char* what) {
  static std::array<bool, static_cast<std::size_t>(Step::kCount)> said{};
  bool& once = said[static_cast<std::size_t>(step)];
  if (!ok && !once) {
    once = true;
    std::fprintf(stderr, "Letrivo: %s failed, said only this once: %s\n", what, SDL_GetError());
  }
  return ok;
}

class SurfaceScreen : public WindowScreen {
 public:
  explicit SurfaceScreen(SDL_Window* window) : window_(window) {}

  void drawableSize(int& width, int& height) override {
    SDL_GetWindowSizeInPixels(window_, &width, &height);
  }

  void show(const std::uint32_t* pixels, int width, int height, Rect changed, const Placement& at,
            bool whole) override {
    // Asked for anew each time: a resized window gets a new surface. Without
    // one, or without the picture's, this frame shows nothing; the next
    // tries again.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!went(target != nullptr, Step::WindowSurface, "getting the window's surface")) return;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!went(source != nullptr, Step::WrapPicture, "wrapping the picture in a surface")) return;
    if (whole) {
      // Margins left unpainted still leave the picture to be shown.
      went(SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 255, 255, 255)) == 0,
           Step::PaintMargins, "painting the window white");
      changed = {0, 0, width, height};
    }
    SDL_Rect from = toSdl(changed);
    SDL_Rect to{changed.x + at.x, changed.y + at.y, changed.w, changed.h};
    went(SDL_BlitSurface(source, &from, target, &to) == 0, Step::Blit,
         "copying the picture to the window");
    SDL_FreeSurface(source);
    int updated =
        whole ? SDL_UpdateWindowSurface(window_) : SDL_UpdateWindowSurfaceRects(window_, &to, 1);
    went(updated == 0, Step::UpdateWindow, "showing the window's surface");
  }

 private:
  SDL_Window* window_;
};

class TextureScreen : public WindowScreen {
 public:
  TextureScreen(SDL_Window* window, SDL_Renderer* renderer)
      : window_(window), renderer_(renderer) {}
  ~TextureScreen() override {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  void drawableSize(int& width, int& height) override {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
      SDL_GetWindowSizeInPixels(window_, &width, &height);
    }
  }

  void show(const std::uint32_t* pixels, int width, int height, Rect changed, const Placement& at,
            bool whole) override {
    if (!texture_ || width != textureWidth_ || height != textureHeight_) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   width, height);
      textureWidth_ = width;
      textureHeight_ = height;
      whole = true;
    }
    // Without a texture this frame shows nothing; the next makes one again.
    if (!went(texture_ != nullptr, Step::MakeTexture, "making the picture's texture")) return;
    if (whole) changed = {0, 0, width, height};
    SDL_Rect area = toSdl(changed);
    const std::uint32_t* first = pixels + static_cast<std::size_t>(changed.y) * width + changed.x;
    // A texture that missed an update still shows the picture as it was.
    went(SDL_UpdateTexture(texture_, &area, first, width * 4) == 0, Step::UpdateTexture,
         "updating the picture's texture");
    // A texture frame is shown whole, margins included.
    went(SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255) == 0 &&
             SDL_RenderClear(renderer_) == 0,
         Step::ClearRenderer, "painting the window white");
    SDL_Rect to{at.x, at.y, at.width, at.height};
    went(SDL_RenderCopy(renderer_, texture_, nullptr, &to) == 0, Step::CopyTexture,
         "copying the picture's texture to the window");
    SDL_RenderPresent(renderer_);  // reports nothing
  }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
};

[[noreturn]] void cannotShow() {
  std::fprintf(stderr, "Letrivo: the window can show nothing: %s\n", SDL_GetError());
  std::exit(1);
}

}  // namespace

std::unique_ptr<WindowScreen> makeWindowScreen(SDL_Window* window) {
  if (SDL_GetWindowSurface(window)) return std::make_unique<SurfaceScreen>(window);
  // No surface without a GPU stack here (Wayland): take the renderer that
  // the platform offers, and its GPU stack with it.
  SDL_ClearError();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) cannotShow();
  return std::make_unique<TextureScreen>(window, renderer);
}

}  // namespace canvas::detail
