#include "gfx/sdl/window_screen.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace canvas::detail {
namespace {

SDL_Rect toSdl(Rect r) { return {r.x, r.y, r.w, r.h}; }

class SurfaceScreen : public WindowScreen {
 public:
  explicit SurfaceScreen(SDL_Window* window) : window_(window) {}

  void drawableSize(int& width, int& height) override {
    SDL_GetWindowSizeInPixels(window_, &width, &height);
  }

  void show(const std::uint32_t* pixels, int width, int height, Rect changed, const Placement& at,
            bool whole) override {
    // Asked for anew each time: a resized window gets a new surface.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    if (whole) {
      SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 255, 255, 255));
      changed = {0, 0, width, height};
    }
    SDL_Rect from = toSdl(changed);
    SDL_Rect to{changed.x + at.x, changed.y + at.y, changed.w, changed.h};
    SDL_BlitSurface(source, &from, target, &to);
    SDL_FreeSurface(source);
    if (whole) {
      SDL_UpdateWindowSurface(window_);
    } else {
      SDL_UpdateWindowSurfaceRects(window_, &to, 1);
    }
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
    if (!texture_) return;
    if (whole) changed = {0, 0, width, height};
    SDL_Rect area = toSdl(changed);
    const std::uint32_t* first = pixels + static_cast<std::size_t>(changed.y) * width + changed.x;
    SDL_UpdateTexture(texture_, &area, first, width * 4);
    // A texture frame is shown whole, margins included.
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect to{at.x, at.y, at.width, at.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    SDL_RenderPresent(renderer_);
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
