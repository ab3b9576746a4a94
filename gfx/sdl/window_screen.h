// How the picture reaches the window: straight into the window's own
// surface where the platform gives one without a GPU stack (X11), through
// a renderer's streaming texture where it does not (Wayland).
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/placement.h"
#include "gfx/scene/shape.h"

struct SDL_Window;

namespace canvas::detail {

class WindowScreen {
 public:
  virtual ~WindowScreen() = default;
  // The window's drawing area in device pixels.
  virtual void drawableSize(int& width, int& height) = 0;
  // Shows the changed part of a picture of width by height pixels, placed
  // in the window as given; whole also paints the margins white.
  virtual void show(const std::uint32_t* pixels, int width, int height, Rect changed,
                    const Placement& at, bool whole) = 0;
};

// Ends the program with a message when the window can show nothing at all.
std::unique_ptr<WindowScreen> makeWindowScreen(SDL_Window* window);

}  // namespace canvas::detail
