/*
 * Shows an image of the desktop's cursor theme on a surface of its own, which is used again for
 * each image. setScale() only notes the scale; the next show() loads the theme at it, picks an
 * image and hands the surface to the pointer. Without a compositor or shared memory show() does
 * nothing.
 */
#include "gfx/wayland/cursor.h"

#include <wayland-client.h>
#include <wayland-cursor.h>

#include <cstdlib>

namespace canvas::detail::wayland {

// The whole text must be a number from 1 to 512: "32" gives 32, while "32px", "0" and "600" give
// 24.
int cursorSize(const char* xcursorSize) {
  constexpr int kDefault = 24;
  if (!xcursorSize || !*xcursorSize) return kDefault;
  char* end = nullptr;
  long size = std::strtol(xcursorSize, &end, 10);
  return *end == '\0' && size > 0 && size <= 512 ? static_cast<int>(size) : kDefault;
}

void CursorImage::ThemeFree::operator()(wl_cursor_theme* theme) const {
  wl_cursor_theme_destroy(theme);
}
void CursorImage::SurfaceFree::operator()(wl_surface* surface) const {
  wl_surface_destroy(surface);
}

CursorImage::CursorImage(wl_compositor* compositor, wl_shm* shm) : shm_(shm) {
  if (compositor) surface_.reset(wl_compositor_create_surface(compositor));
}

CursorImage::~CursorImage() = default;

bool CursorImage::setScale(int scale) {
  int old = scale_;
  scale_ = scale > 0 ? scale : 1;
  return scale_ != old;
}

namespace {

// Tries the name asked for, then "default", then "left_ptr", the traditional X11 name of the
// arrow. Null when the theme has none of them.
wl_cursor* pointerCursor(wl_cursor_theme* theme, const char* name) {
  wl_cursor* cursor = wl_cursor_theme_get_cursor(theme, name);
  if (!cursor) cursor = wl_cursor_theme_get_cursor(theme, "default");
  return cursor ? cursor : wl_cursor_theme_get_cursor(theme, "left_ptr");
}

}  // namespace

// A buffer scale must divide the image's size, which a theme need not give
// at every size; such an image is shown at scale 1 instead.
void CursorImage::show(wl_pointer* pointer, std::uint32_t serial, const char* name) {
  if (!surface_ || !shm_) return;
  int size = cursorSize(std::getenv("XCURSOR_SIZE"));
  for (int scale : {scale_, 1}) {
    // The scale is noted even when loading fails, so the same failing load is not repeated while
    // the scale stays.
    if (themeScale_ != scale) {
      theme_.reset(wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), size * scale, shm_));
      themeScale_ = scale;
    }
    wl_cursor* cursor = theme_ ? pointerCursor(theme_.get(), name) : nullptr;
    if (!cursor || cursor->image_count == 0) continue;
    wl_cursor_image* image = cursor->images[0];
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    // At scale 2 an image 48 pixels wide covers 24 units; one 25 wide goes on to the round at
    // scale 1.
    if (!buffer || image->width % scale != 0 || image->height % scale != 0) continue;
    wl_surface* surface = surface_.get();
    bool scales = wl_surface_get_version(surface) >= WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION;
    if (scale != 1 && !scales) continue;
    if (scales) wl_surface_set_buffer_scale(surface, scale);
    wl_surface_attach(surface, buffer, 0, 0);
    // The newer request takes buffer pixels, the older one surface units, hence the division.
    if (wl_surface_get_version(surface) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
      wl_surface_damage_buffer(surface, 0, 0, image->width, image->height);
    } else {
      wl_surface_damage(surface, 0, 0, image->width / scale, image->height / scale);
    }
    wl_surface_commit(surface);
    // The hotspot is given in surface units: pixel 8 at scale 2 becomes 4.
    wl_pointer_set_cursor(pointer, serial, surface, image->hotspot_x / scale,
                          image->hotspot_y / scale);
    return;
  }
}

}  // namespace canvas::detail::wayland
