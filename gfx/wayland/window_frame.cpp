#include "gfx/wayland/window_frame.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gfx/wayland/connection.h"
#include "viewporter-client-protocol.h"

namespace canvas::detail::wayland {

WindowFrame::WindowFrame(Connection& connection, wl_surface* window, Toplevel& toplevel,
                         std::string title, std::function<void()> commitWindow,
                         std::function<void()> close)
    : connection_(connection),
      window_(window),
      toplevel_(toplevel),
      commitWindow_(std::move(commitWindow)),
      close_(std::move(close)) {
  look_.title = std::move(title);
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

WindowFrame::~WindowFrame() {
  for (auto& buffer : titleBuffers_) destroySharedPixels(buffer->shared);
  if (marginViewport_) wp_viewport_destroy(marginViewport_);
  if (titleViewport_) wp_viewport_destroy(titleViewport_);
  destroyPiece(margin_);
  destroyPiece(title_);
  destroySharedPixels(clearPixel_);
}

WindowFrame::Piece WindowFrame::makePiece() {
  Piece piece;
  piece.surface = wl_compositor_create_surface(connection_.compositor());
  piece.subsurface =
      wl_subcompositor_get_subsurface(connection_.subcompositor(), piece.surface, window_);
  return piece;
}

void WindowFrame::destroyPiece(Piece& piece) {
  if (piece.subsurface) wl_subsurface_destroy(piece.subsurface);
  if (piece.surface) wl_surface_destroy(piece.surface);
  piece = {};
}

int WindowFrame::titleHeight(const ToplevelState& state) const {
  return usable_ && state.ownTitleBar && !state.fullscreen ? kTitleBarHeight : 0;
}

void WindowFrame::layout(const ToplevelState& state, int width, int height, double scale) {
  if (!usable_) return;
  width_ = width;
  height_ = height;
  // Without a viewport the buffer's scale is a whole number.
  scale_ = titleViewport_ ? std::max(1.0, scale) : std::max(1.0, std::ceil(scale));
  look_.active = state.active;
  look_.maximized = state.maximized;
  canMinimise_ = state.canMinimise;
  canMaximise_ = state.canMaximise;
  canShowMenu_ = state.canShowMenu;
  look_.buttons = withoutUnable(desktop_.buttons, canMinimise_, canMaximise_);
  bool titled = titleHeight(state) > 0;
  showTitle(titled);
  showMargin(titled && state.floating() && margin_.surface);
}

void WindowFrame::followDesktop(const DesktopSettings& settings) {
  desktop_ = settings;
  look_.style = settings.style;
  look_.textScale = settings.textScale;
  look_.buttons = withoutUnable(settings.buttons, canMinimise_, canMaximise_);
  if (!titleShown_ || look_ == drawnLook_) return;
  drawTitle();
  commitWindow_();
}

void WindowFrame::showTitle(bool shown) {
  if (shown) {
    drawTitle();
  } else if (titleShown_) {
    wl_surface_attach(title_.surface, nullptr, 0, 0);
    wl_surface_commit(title_.surface);
    shownTitle_ = nullptr;
    drawnWidth_ = 0;
  }
  titleShown_ = shown;
}

// The margin's one pixel, stretched around the window and its title bar.
void WindowFrame::showMargin(bool shown) {
  if (shown) {
    if (marginShown_ && marginWidth_ == width_ && marginHeight_ == height_) return;
    wl_subsurface_set_position(margin_.subsurface, -kResizeMargin,
                               -kTitleBarHeight - kResizeMargin);
    wp_viewport_set_destination(marginViewport_, width_ + 2 * kResizeMargin,
                                height_ + kTitleBarHeight + 2 * kResizeMargin);
    if (!marginShown_) {
      wl_surface_attach(margin_.surface, clearPixel_.buffer, 0, 0);
      wl_surface_damage_buffer(margin_.surface, 0, 0, 1, 1);
    }
    wl_surface_commit(margin_.surface);
    marginWidth_ = width_;
    marginHeight_ = height_;
  } else if (marginShown_) {
    wl_surface_attach(margin_.surface, nullptr, 0, 0);
    wl_surface_commit(margin_.surface);
  }
  marginShown_ = shown;
}

// Drawn again only when it looks different; into a buffer the compositor
// does not read, which it shows from the window's next commit on.
void WindowFrame::drawTitle() {
  if (shownTitle_ && look_ == drawnLook_ && drawnWidth_ == width_ && drawnScale_ == scale_) return;
  // Rounded as the compositor rounds a fractional scale's buffer.
  TitleBuffer* buffer = freeTitleBuffer(static_cast<int>(std::lround(width_ * scale_)),
                                        static_cast<int>(std::lround(kTitleBarHeight * scale_)));
  if (!buffer) return;
  drawTitleBar(buffer->shared.pixels, buffer->width, buffer->height, scale_, look_);
  if (titleViewport_) {
    wp_viewport_set_destination(titleViewport_, width_, kTitleBarHeight);
  } else {
    wl_surface_set_buffer_scale(title_.surface, static_cast<int>(scale_));
  }
  wl_surface_attach(title_.surface, buffer->shared.buffer, 0, 0);
  wl_surface_damage_buffer(title_.surface, 0, 0, buffer->width, buffer->height);
  wl_surface_commit(title_.surface);
  buffer->busy = true;
  shownTitle_ = buffer;
  drawnLook_ = look_;
  drawnWidth_ = width_;
  drawnScale_ = scale_;
}

// A bar's buffer lasts while it is shown; one the compositor let go of is
// given back, so that one stays while the bar does not change.
WindowFrame::TitleBuffer* WindowFrame::freeTitleBuffer(int width, int height) {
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

void WindowFrame::released(TitleBuffer& buffer) {
  buffer.busy = false;
  if (&buffer == shownTitle_) return;
  destroySharedPixels(buffer.shared);
  titleBuffers_.erase(std::find_if(titleBuffers_.begin(), titleBuffers_.end(),
                                   [&](const auto& each) { return each.get() == &buffer; }));
}

bool WindowFrame::owns(const wl_surface* surface) const {
  return surface && (surface == title_.surface || surface == margin_.surface);
}

const char* WindowFrame::pointerAt(const wl_surface* surface, double x, double y) {
  pointerOnMargin_ = surface == margin_.surface;
  if (pointerOnMargin_) {
    marginX_ = x;
    marginY_ = y;
    return resizeCursor(resizeEdgesAt(width_, height_ + kTitleBarHeight, x, y));
  }
  pointerX_ = x;
  pointerY_ = y;
  TitlePart part = titlePartAt(width_, x, y, look_.buttons);
  hover(part == TitlePart::Bar ? TitlePart::None : part);
  return "default";
}

void WindowFrame::pointerLeft() {
  pointerOnMargin_ = false;
  held_ = TitlePart::None;
  hover(TitlePart::None);
}

// A button lights up under the pointer, darker while it is held down.
void WindowFrame::hover(TitlePart part) {
  look_.hovered = part;
  look_.pressed = held_ != TitlePart::None && held_ == part;
  if (!titleShown_ || look_ == drawnLook_) return;
  drawTitle();
  commitWindow_();
}

void WindowFrame::button(std::uint32_t code, bool pressed, std::uint32_t serial) {
  wl_seat* seat = connection_.seat();
  if (marginShown_ && pointerOnMargin_) {
    std::uint32_t edges = resizeEdgesAt(width_, height_ + kTitleBarHeight, marginX_, marginY_);
    if (pressed && code == BTN_LEFT && edges) toplevel_.resize(seat, serial, edges);
    return;
  }
  if (pressed) {
    pressTitle(code, serial);
  } else if (code == BTN_LEFT) {
    releaseTitle();
  }
}

void WindowFrame::pressTitle(std::uint32_t code, std::uint32_t serial) {
  wl_seat* seat = connection_.seat();
  TitlePart part = titlePartAt(width_, pointerX_, pointerY_, look_.buttons);
  if (code == BTN_RIGHT && part == TitlePart::Bar) {
    if (canShowMenu_)
      toplevel_.showMenu(seat, serial, static_cast<int>(pointerX_), static_cast<int>(pointerY_));
    return;
  }
  if (code != BTN_LEFT) return;
  if (part != TitlePart::Bar) {
    held_ = part;
    hover(part);
    return;
  }
  // Two presses close in time and place maximise or restore.
  auto now = std::chrono::steady_clock::now();
  const DoublePress& twice = desktop_.doublePress;
  bool near = std::abs(pointerX_ - lastBarX_) <= twice.distance &&
              std::abs(pointerY_ - lastBarY_) <= twice.distance;
  if (now - lastBarPress_ < twice.time && near) {
    lastBarPress_ = {};
    if (canMaximise_) toplevel_.toggleMaximized();
    return;
  }
  lastBarPress_ = now;
  lastBarX_ = pointerX_;
  lastBarY_ = pointerY_;
  toplevel_.move(seat, serial);
}

// A button acts when it is let go of over itself.
void WindowFrame::releaseTitle() {
  TitlePart part = titlePartAt(width_, pointerX_, pointerY_, look_.buttons);
  TitlePart held = held_;
  held_ = TitlePart::None;
  hover(look_.hovered);
  if (held == part) press(part);
}

std::vector<TitleButton> WindowFrame::shownButtons() const {
  return titleShown_ ? titleButtons(width_, look_.buttons) : std::vector<TitleButton>{};
}

void WindowFrame::press(TitlePart button) {
  switch (button) {
    case TitlePart::Close:
      close_();
      break;
    case TitlePart::Maximise:
      toplevel_.toggleMaximized();
      break;
    case TitlePart::Minimise:
      toplevel_.minimize();
      break;
    default:
      break;
  }
}

}  // namespace canvas::detail::wayland
