#include "gfx/sdl_window.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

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

bool isFile(const std::string& path) {
  struct stat about {};
  return stat(path.c_str(), &about) == 0 && S_ISREG(about.st_mode);
}

std::string lastDlError() {
  const char* error = dlerror();
  return error ? error : "unknown error";
}

}  // namespace

std::string sdlWindowPath() {
  // The build tree's, then the installed one's from the game's own folder
  // (bin/ or games/), then the configured prefix's.
  std::string folder = executableFolder();
  if (!folder.empty()) {
    for (std::string candidate :
         {folder + kFileName, folder + LETRIVO_MODULE_FROM_BIN "/" + kFileName}) {
      if (isFile(candidate)) return candidate;
    }
  }
  return std::string(LETRIVO_MODULE_DIR "/") + kFileName;
}

const SdlWindow* loadSdlWindow(const std::string& path, std::string& error) {
  // Every symbol bound now: a module that needs what the executable lacks
  // fails here with the symbol's name, not later in the middle of a game.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    error = lastDlError();
    return nullptr;
  }
  using Entry = const SdlWindow* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(module, kSdlWindowEntry));
  if (!entry) {
    error = lastDlError();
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

const SdlWindow& sdlWindow() {
  if (letrivo_sdl_window) return *letrivo_sdl_window();
  static const SdlWindow* loaded = [] {
    std::string path = sdlWindowPath(), error;
    const SdlWindow* window = loadSdlWindow(path, error);
    if (!window) {
      std::fprintf(stderr, "Letrivo: cannot open a window: cannot load %s: %s\n", path.c_str(),
                   error.c_str());
      std::exit(1);
    }
    return window;
  }();
  return *loaded;
}

}  // namespace canvas::detail
