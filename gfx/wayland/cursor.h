// The pointer's image over the game's window: the desktop's cursor theme
// at the window's scale.
#pragma once

#include <cstdint>
#include <memory>

struct wl_compositor;
struct wl_cursor_theme;
struct wl_pointer;
struct wl_shm;
struct wl_surface;

namespace canvas::detail::wayland {

// The theme's size: XCURSOR_SIZE where it is a size, else 24.
int cursorSize(const char* xcursorSize);

class CursorImage {
 public:
  CursorImage(wl_compositor* compositor, wl_shm* shm);
  ~CursorImage();
  CursorImage(const CursorImage&) = delete;
  CursorImage& operator=(const CursorImage&) = delete;

  // The window's scale, a whole number; the theme is loaded anew at it.
  // True when it changed.
  bool setScale(int scale);
  // Sets the theme's image of that name (its default arrow where it has
  // none) on a pointer that entered the window with serial.
  void show(wl_pointer* pointer, std::uint32_t serial, const char* name = "default");

 private:
  struct ThemeFree {
    void operator()(wl_cursor_theme* theme) const;
  };
  struct SurfaceFree {
    void operator()(wl_surface* surface) const;
  };

  wl_shm* shm_;
  std::unique_ptr<wl_surface, SurfaceFree> surface_;
  std::unique_ptr<wl_cursor_theme, ThemeFree> theme_;
  int scale_ = 1;
  int themeScale_ = 0;  // the scale theme_ was loaded at
};

}  // namespace canvas::detail::wayland
