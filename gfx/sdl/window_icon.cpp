/*
 * Decodes the PNG built into the program and sets it as the window's icon. Cairo pulls the bytes
 * through a callback that walks the array, then the pixels are copied row by row into an SDL
 * surface with their colours converted. A failure to decode or to allocate returns early and
 * leaves the window's icon as it was.
 */
#include "gfx/sdl/window_icon.h"

#include <SDL.h>
#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace canvas::detail {

// The project's SVG icon drawn as a PNG at build time (icon_png.cpp).
extern const unsigned char kIconPng[];
extern const unsigned kIconPngSize;

namespace {

struct PngReader {
  const unsigned char* next;
  unsigned left;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  // Cairo needs exactly the length it asks for, so a short remainder is an error and not a partial
  // read.
  if (length > reader->left) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->next, length);
  reader->next += length;
  reader->left -= length;
  return CAIRO_STATUS_SUCCESS;
}

// Cairo keeps colours multiplied by their alpha; SDL's icon takes them plain.
std::uint32_t unpremultiplied(std::uint32_t argb) {
  std::uint32_t alpha = argb >> 24;
  // Alpha 0 would divide by zero below, and at 255 both forms are equal.
  if (alpha == 0 || alpha == 255) return argb;
  // Adding half the alpha rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
  // 128.
  auto channel = [&](int shift) { return (((argb >> shift) & 0xFF) * 255 + alpha / 2) / alpha; };
  return alpha << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

using CairoSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

}  // namespace

void setWindowIcon(SDL_Window* window) {
  PngReader reader{kIconPng, kIconPngSize};
  CairoSurface png(cairo_image_surface_create_from_png_stream(readPng, &reader),
                   cairo_surface_destroy);
  if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) return;
  int width = cairo_image_surface_get_width(png.get()),
      height = cairo_image_surface_get_height(png.get());
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  cairo_surface_flush(png.get());
  const unsigned char* from = cairo_image_surface_get_data(png.get());
  int stride = cairo_image_surface_get_stride(png.get());
  for (int y = 0; y < height; ++y) {
    // Each side steps by its own row length in bytes, which may exceed width * 4.
    auto* row = reinterpret_cast<const std::uint32_t*>(from + y * stride);
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(icon->pixels) +
                                                y * icon->pitch);
    for (int x = 0; x < width; ++x) to[x] = unpremultiplied(row[x]);
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace canvas::detail
