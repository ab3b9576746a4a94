// A module with the SDL window's name and entry, made for another build of
// the game: its table's version is not the game's, and it offers nothing.
#include "gfx/sdl_window.h"

extern "C" __attribute__((visibility("default"))) const canvas::detail::SdlWindow*
letrivo_sdl_window() {
  static const canvas::detail::SdlWindow other{canvas::detail::kSdlWindowVersion + 1, nullptr,
                                               nullptr, nullptr};
  return &other;
}
