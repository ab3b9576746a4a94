// The table the game finds when it loads the SDL window.
#include "gfx/sdl/video_start.h"
#include "gfx/sdl/window_backend.h"
#include "gfx/sdl_window.h"

extern "C" __attribute__((visibility("default"))) const canvas::detail::SdlWindow*
letrivo_sdl_window() {
  using namespace canvas::detail;
  static const SdlWindow window{kSdlWindowVersion, makeSdlBackend, useSdlDrivers,
                                explainIfX11Fails};
  return &window;
}
