#include "gfx/sdl_window.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "gfx/module_file.h"

// Resolved where the module's code is linked into the executable itself, as
// in the tests that drive the window; null in the game, which loads it.
extern "C" const canvas::detail::SdlWindow* letrivo_sdl_window() __attribute__((weak));

namespace canvas::detail {
namespace {

constexpr const char* kFileName = "letrivo-sdl.so";

std::string executableFolder() {
  std::array<char, 4096> path{};
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return "";
  std::string exe(path.data(), static_cast<std::size_t>(length));
  return exe.substr(0, exe.rfind('/') + 1);
}

// The loader's reason, without the path it starts with, which the game's
// line gives already.
std::string lastDlError(const std::string& path) {
  const char* error = dlerror();
  std::string said = error ? error : "unknown error";
  if (said.rfind(path + ": ", 0) == 0) said.erase(0, path.size() + 2);
  return said;
}

}  // namespace

std::vector<std::string> sdlWindowPlaces() {
  // The build tree's, then the installed one's from the game's own folder
  // (bin/ or games/), then the configured prefix's.
  std::vector<std::string> places;
  std::string folder = executableFolder();
  if (!folder.empty()) {
    places.push_back(folder + kFileName);
    places.push_back(folder + LETRIVO_MODULE_FROM_BIN "/" + kFileName);
  }
  places.push_back(std::string(LETRIVO_MODULE_DIR "/") + kFileName);
  return places;
}

const SdlWindow* loadSdlWindow(const std::string& path, std::string& error) {
  if (!loadableLibrary(path, error)) return nullptr;
  // Every symbol bound now: a module that needs what the executable lacks
  // fails here with the symbol's name, not later in the middle of a game.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    error = lastDlError(path);
    return nullptr;
  }
  using Entry = const SdlWindow* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(module, kSdlWindowEntry));
  if (!entry) {
    error = lastDlError(path);
    return nullptr;
  }
  const SdlWindow* window = entry();
  if (!window || window->version != kSdlWindowVersion) {
    error = "made for another build of the game (version " +
            std::to_string(window ? window->version : 0) + ", expected " +
            std::to_string(kSdlWindowVersion) + ")";
    return nullptr;
  }
  return window;
}

// The first place that holds anything is the module's: a broken one there
// is said, not passed over for another build's.
const SdlWindow& sdlWindow() {
  if (letrivo_sdl_window) return *letrivo_sdl_window();
  static const SdlWindow* loaded = [] {
    std::string tried;
    auto note = [&](const std::string& place, const std::string& found) {
      tried += (tried.empty() ? "" : "; ") + place + ": " + found;
    };
    for (const std::string& place : sdlWindowPlaces()) {
      if (!anythingAt(place)) {
        note(place, "no such file");
        continue;
      }
      std::string error;
      if (const SdlWindow* window = loadSdlWindow(place, error)) return window;
      note(place, error);
      break;
    }
    std::fprintf(stderr, "Letrivo: cannot open a window: cannot load %s: %s\n", kFileName,
                 tried.c_str());
    std::exit(1);
  }();
  return *loaded;
}

}  // namespace canvas::detail
