#include "gfx/wayland/frame_surfaces.h"

#include <wayland-client.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "gfx/wayland/connection.h"
#include "viewporter-client-protocol.h"

namespace canvas::detail::wayland {

FrameSurfaces::FrameSurfaces(Connection& connection, wl_surface* window, Toplevel& toplevel,
                             std::function<void()> commitWindow, std::function<void()> close)
    : connection_(connection),
      window_(window),
      toplevel_(toplevel),
      commitWindow_(std::move(commitWindow)),
      close_(std::move(close)) {
  usable_ = connection.subcompositor() != nullptr;
  if (!usable_) return;
  title_ = makePiece();
  wl_subsurface_set_position(title_.subsurface, 0, -kTitleBarHeight);
  // At a fractional scale the bar is drawn at the device's pixels, as the
  // game's picture is, and the viewport maps them onto the bar.
  if (connection.viewporter())
    titleViewport_ = wp_viewporter_get_viewport(connection.viewporter(), title_.surface);
  std::string why;
  if (!connection.viewporter() || !makeSharedPixels(connection.shm(), "letrivo-frame", 1, 1,
                                                    WL_SHM_FORMAT_ARGB8888, clearPixel_, why)) {
    return;
  }
  clearPixel_.pixels[0] = 0;
  margin_ = makePiece();
  // Under the game's surface and its title bar, which take the pointer
  // where they lie.
  wl_subsurface_place_below(margin_.subsurface, window_);
  marginViewport_ = wp_viewporter_get_viewport(connection.viewporter(), margin_.surface);
}

FrameSurfaces::~FrameSurfaces() {
  for (auto& buffer : titleBuffers_) destroySharedPixels(buffer->shared);
  if (marginViewport_) wp_viewport_destroy(marginViewport_);
  if (titleViewport_) wp_viewport_destroy(titleViewport_);
  destroyPiece(margin_);
  destroyPiece(title_);
  destroySharedPixels(clearPixel_);
}

FrameSurfaces::Piece FrameSurfaces::makePiece() {
  Piece piece;
  piece.surface = wl_compositor_create_surface(connection_.compositor());
  piece.subsurface =
      wl_subcompositor_get_subsurface(connection_.subcompositor(), piece.surface, window_);
  return piece;
}

void FrameSurfaces::destroyPiece(Piece& piece) {
  if (piece.subsurface) wl_subsurface_destroy(piece.subsurface);
  if (piece.surface) wl_surface_destroy(piece.surface);
  piece = {};
}

FramePiece FrameSurfaces::pieceOf(const wl_surface* surface) const {
  if (!surface) return FramePiece::None;
  if (surface == title_.surface) return FramePiece::Title;
  if (surface == margin_.surface) return FramePiece::Margin;
  return FramePiece::None;
}

// Into a buffer the compositor does not read, which it shows from the
// window's next commit on.
void FrameSurfaces::showTitle(const TitleLook& look, int width, double scale) {
  // Without a viewport the buffer's scale is a whole number.
  if (!titleViewport_) scale = std::ceil(scale);
  if (shownTitle_ && look == drawnLook_ && drawnWidth_ == width && drawnScale_ == scale) return;
  // Rounded as the compositor rounds a fractional scale's buffer.
  TitleBuffer* buffer = freeTitleBuffer(static_cast<int>(std::lround(width * scale)),
                                        static_cast<int>(std::lround(kTitleBarHeight * scale)));
  if (!buffer) return;
  drawTitleBar(buffer->shared.pixels, buffer->width, buffer->height, scale, look);
  if (titleViewport_) {
    wp_viewport_set_destination(titleViewport_, width, kTitleBarHeight);
  } else {
    wl_surface_set_buffer_scale(title_.surface, static_cast<int>(scale));
  }
  wl_surface_attach(title_.surface, buffer->shared.buffer, 0, 0);
  wl_surface_damage_buffer(title_.surface, 0, 0, buffer->width, buffer->height);
  wl_surface_commit(title_.surface);
  buffer->busy = true;
  shownTitle_ = buffer;
  drawnLook_ = look;
  drawnWidth_ = width;
  drawnScale_ = scale;
}

void FrameSurfaces::hideTitle() {
  wl_surface_attach(title_.surface, nullptr, 0, 0);
  wl_surface_commit(title_.surface);
  shownTitle_ = nullptr;
  drawnWidth_ = 0;
}

// The margin's one pixel, stretched around the window and its title bar.
void FrameSurfaces::showMargin(int width, int height) {
  wl_subsurface_set_position(margin_.subsurface, -kResizeMargin, -kTitleBarHeight - kResizeMargin);
  wp_viewport_set_destination(marginViewport_, width + 2 * kResizeMargin,
                              height + kTitleBarHeight + 2 * kResizeMargin);
  if (!marginShown_) {
    wl_surface_attach(margin_.surface, clearPixel_.buffer, 0, 0);
    wl_surface_damage_buffer(margin_.surface, 0, 0, 1, 1);
  }
  wl_surface_commit(margin_.surface);
  marginShown_ = true;
}

void FrameSurfaces::hideMargin() {
  wl_surface_attach(margin_.surface, nullptr, 0, 0);
  wl_surface_commit(margin_.surface);
  marginShown_ = false;
}

// A bar's buffer lasts while it is shown; one the compositor let go of is
// given back, so that one stays while the bar does not change.
FrameSurfaces::TitleBuffer* FrameSurfaces::freeTitleBuffer(int width, int height) {
  for (auto& buffer : titleBuffers_) {
    if (!buffer->busy && buffer->width == width && buffer->height == height) return buffer.get();
  }
  auto made = std::make_unique<TitleBuffer>();
  std::string why;
  if (!makeSharedPixels(connection_.shm(), "letrivo-frame", width, height, WL_SHM_FORMAT_ARGB8888,
                        made->shared, why)) {
    std::fprintf(stderr, "Letrivo: the title bar could not be drawn: %s\n", why.c_str());
    return nullptr;
  }
  made->frame = this;
  made->width = width;
  made->height = height;
  static const wl_buffer_listener listener = {.release = [](void* data, wl_buffer*) {
    auto* buffer = static_cast<TitleBuffer*>(data);
    buffer->frame->released(*buffer);
  }};
  wl_buffer_add_listener(made->shared.buffer, &listener, made.get());
  titleBuffers_.push_back(std::move(made));
  return titleBuffers_.back().get();
}

void FrameSurfaces::released(TitleBuffer& buffer) {
  buffer.busy = false;
  if (&buffer == shownTitle_) return;
  destroySharedPixels(buffer.shared);
  titleBuffers_.erase(std::find_if(titleBuffers_.begin(), titleBuffers_.end(),
                                   [&](const auto& each) { return each.get() == &buffer; }));
}

// Asked only from a press or touch of the seat's, so a seat is there.
void FrameSurfaces::move(std::uint32_t serial) {
  if (wl_seat* seat = connection_.boundSeat()) toplevel_.move(seat, serial);
}
void FrameSurfaces::resize(std::uint32_t serial, std::uint32_t edges) {
  if (wl_seat* seat = connection_.boundSeat()) toplevel_.resize(seat, serial, edges);
}
void FrameSurfaces::showMenu(std::uint32_t serial, int x, int y) {
  if (wl_seat* seat = connection_.boundSeat()) toplevel_.showMenu(seat, serial, x, y);
}

}  // namespace canvas::detail::wayland
