#include "gfx/wayland/window_frame.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <cmath>

namespace canvas::detail::wayland {
namespace {

// How far a touch on the bar goes before it moves the window, as the
// desktop's drag threshold; short of it, the touch is a tap.
constexpr double kTouchMoveThreshold = 8;

}  // namespace

WindowFrame::WindowFrame(FrameHost& host, std::string title) : host_(host) {
  look_.title = std::move(title);
}

int WindowFrame::titleHeight(const ToplevelState& state) const {
  return host_.usable() && state.ownTitleBar && !state.fullscreen ? kTitleBarHeight : 0;
}

void WindowFrame::setDoublePress(std::uint32_t ms, double distance) {
  doublePressMs_ = ms;
  doublePressDistance_ = distance;
}

// The margin is laid out again only when the window's size changed.
void WindowFrame::layout(const ToplevelState& state, int width, int height, double scale) {
  if (!host_.usable()) return;
  width_ = width;
  height_ = height;
  scale_ = std::max(1.0, scale);
  look_.active = state.active;
  look_.maximized = state.maximized;
  canMinimise_ = state.canMinimise;
  canMaximise_ = state.canMaximise;
  canShowMenu_ = state.canShowMenu;
  look_.buttons = withoutUnable(desktopButtons_, canMinimise_, canMaximise_);
  bool titled = titleHeight(state) > 0;
  if (titled) {
    host_.showTitle(look_, width_, scale_);
  } else if (titleShown_) {
    host_.hideTitle();
  }
  titleShown_ = titled;
  bool margin = titled && state.floating() && host_.hasMargin();
  if (margin && (!marginShown_ || marginWidth_ != width_ || marginHeight_ != height_)) {
    host_.showMargin(width_, height_);
    marginWidth_ = width_;
    marginHeight_ = height_;
  } else if (!margin && marginShown_) {
    host_.hideMargin();
  }
  marginShown_ = margin;
}

void WindowFrame::followDesktop(const DesktopSettings& settings) {
  desktopButtons_ = settings.buttons;
  setDoublePress(static_cast<std::uint32_t>(settings.doublePress.time.count()),
                 settings.doublePress.distance);
  TitleLook before = look_;
  look_.style = settings.style;
  look_.textScale = settings.textScale;
  look_.buttons = withoutUnable(desktopButtons_, canMinimise_, canMaximise_);
  if (!(look_ == before)) showLook();
}

std::vector<TitleButton> WindowFrame::shownButtons() const {
  return titleShown_ ? titleButtons(width_, look_.buttons) : std::vector<TitleButton>{};
}

// A button lights up under the pointer or touch, darker while held down.
void WindowFrame::showLook() {
  if (!titleShown_) return;
  host_.showTitle(look_, width_, scale_);
  host_.commitWindow();
}

void WindowFrame::hold(TitlePart part, TitlePart over) {
  held_ = part;
  TitleLook before = look_;
  look_.hovered = over == TitlePart::Bar ? TitlePart::None : over;
  look_.pressed = held_ != TitlePart::None && held_ == look_.hovered;
  if (!(look_ == before)) showLook();
}

bool WindowFrame::owns(const wl_surface* surface) const {
  return surface && host_.pieceOf(surface) != FramePiece::None;
}

const char* WindowFrame::pointerAt(const wl_surface* surface, double x, double y) {
  return pointerOn(host_.pieceOf(surface), x, y);
}

const char* WindowFrame::pointerOn(FramePiece piece, double x, double y) {
  pointerPiece_ = piece;
  pointerX_ = x;
  pointerY_ = y;
  if (piece == FramePiece::Margin) {
    return resizeCursor(resizeEdgesAt(width_, height_ + kTitleBarHeight, x, y));
  }
  if (piece == FramePiece::Title) hold(held_, titlePartAt(width_, x, y, look_.buttons));
  return "default";
}

void WindowFrame::pointerGone() {
  pointerPiece_ = FramePiece::None;
  hold(TitlePart::None, TitlePart::None);
}

void WindowFrame::pointerButton(std::uint32_t code, bool pressed, std::uint32_t serial,
                                std::uint32_t time) {
  if (pointerPiece_ == FramePiece::Margin) {
    std::uint32_t edges = resizeEdgesAt(width_, height_ + kTitleBarHeight, pointerX_, pointerY_);
    if (marginShown_ && pressed && code == BTN_LEFT && edges) host_.resize(serial, edges);
    return;
  }
  if (pointerPiece_ != FramePiece::Title) return;
  TitlePart part = titlePartAt(width_, pointerX_, pointerY_, look_.buttons);
  if (!pressed) {
    if (code == BTN_LEFT) releaseButton(part);
    return;
  }
  // The menu opens where the press was, in the coordinates of the game's
  // surface, which the bar sits above.
  if (code == BTN_RIGHT && part == TitlePart::Bar) {
    if (canShowMenu_)
      host_.showMenu(serial, static_cast<int>(pointerX_),
                     static_cast<int>(pointerY_) - kTitleBarHeight);
    return;
  }
  if (code != BTN_LEFT) return;
  if (part == TitlePart::Bar) {
    pressBar(pointerX_, pointerY_, serial, time);
  } else {
    hold(part, part);
  }
}

// A second press near enough to the first and soon enough after it.
bool WindowFrame::doublePress(const Spot& press) {
  Spot last = std::exchange(lastBarPress_, press);
  if (!last.set || press.time - last.time > doublePressMs_) return false;
  if (std::hypot(press.x - last.x, press.y - last.y) > doublePressDistance_) return false;
  lastBarPress_ = {};
  return true;
}

void WindowFrame::pressBar(double x, double y, std::uint32_t serial, std::uint32_t time) {
  if (doublePress({x, y, time, true})) {
    if (canMaximise_) host_.toggleMaximized();
  } else {
    host_.move(serial);
  }
}

// A button acts when it is let go of over itself.
void WindowFrame::releaseButton(TitlePart over) {
  TitlePart held = held_;
  hold(TitlePart::None, over);
  if (held == over) act(over);
}

void WindowFrame::act(TitlePart button) {
  switch (button) {
    case TitlePart::Close:
      host_.close();
      break;
    case TitlePart::Maximise:
      host_.toggleMaximized();
      break;
    case TitlePart::Minimise:
      host_.minimize();
      break;
    default:
      break;
  }
}

// A touch on a button holds it as the pointer's press does; on the bar it
// waits to tell a tap from a drag, which moves the window; on the margin
// it resizes at once.
bool WindowFrame::touchOn(FramePiece piece, double x, double y, std::uint32_t serial,
                          std::uint32_t time) {
  touch_ = {piece, x, y, x, y, serial};
  if (piece == FramePiece::Margin) {
    std::uint32_t edges = resizeEdgesAt(width_, height_ + kTitleBarHeight, x, y);
    touch_ = {};
    if (!marginShown_ || !edges) return true;
    host_.resize(serial, edges);
    return false;
  }
  if (piece != FramePiece::Title) return true;
  TitlePart part = titlePartAt(width_, x, y, look_.buttons);
  if (part != TitlePart::Bar) {
    hold(part, part);
  } else if (doublePress({x, y, time, true})) {
    if (canMaximise_) host_.toggleMaximized();
    touch_ = {};
  }
  return true;
}

bool WindowFrame::touchMoved(double x, double y) {
  if (touch_.piece != FramePiece::Title) return true;
  touch_.x = x;
  touch_.y = y;
  if (held_ != TitlePart::None) {
    hold(held_, titlePartAt(width_, x, y, look_.buttons));
    return true;
  }
  if (std::abs(x - touch_.downX) <= kTouchMoveThreshold &&
      std::abs(y - touch_.downY) <= kTouchMoveThreshold) {
    return true;
  }
  std::uint32_t serial = touch_.serial;
  touch_ = {};
  lastBarPress_ = {};
  host_.move(serial);
  return false;
}

// A touch has no hover: the button it held goes back to its rest look.
void WindowFrame::touchLifted(std::uint32_t) {
  Touch touch = std::exchange(touch_, {});
  if (touch.piece != FramePiece::Title || held_ == TitlePart::None) return;
  TitlePart over = titlePartAt(width_, touch.x, touch.y, look_.buttons);
  TitlePart held = held_;
  hold(TitlePart::None, TitlePart::None);
  if (held == over) act(over);
}

void WindowFrame::touchCancelled() {
  bool holding = touch_.piece == FramePiece::Title && held_ != TitlePart::None;
  touch_ = {};
  if (holding) hold(TitlePart::None, TitlePart::None);
}

}  // namespace canvas::detail::wayland
