// A module of the SDL window's name and entry left over from another build:
// its table has another version and nothing in it may be called.
#include "gfx/sdl_window.h"

extern "C" __attribute__((visibility("default"))) const canvas::detail::SdlWindow*
letrivo_sdl_window() {
  static const canvas::detail::SdlWindow window{canvas::detail::kSdlWindowVersion + 1, nullptr,
                                                nullptr, nullptr};
  return &window;
}
