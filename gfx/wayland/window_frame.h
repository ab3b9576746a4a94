// The frame the kit draws around the game's surface where the compositor
// draws none: a title bar above it, and an invisible margin around it that
// resizes the window. This is what the frame does with the pointer's and
// the touch's events there; FrameHost makes its pieces and passes its
// requests on to the shell, so the frame's logic runs without a compositor.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gfx/wayland/desktop_settings.h"
#include "gfx/wayland/seat.h"
#include "gfx/wayland/title_bar.h"
#include "gfx/wayland/toplevel.h"

namespace canvas::detail::wayland {

// A piece of the frame that input can land on.
enum class FramePiece { None, Title, Margin };

class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Whether the compositor lets the frame have pieces (subsurfaces) at all.
  virtual bool usable() const = 0;
  virtual FramePiece pieceOf(const wl_surface* surface) const = 0;
  // The bar shown with that look, width surface coordinates wide, scale
  // device pixels to one (fractional where the compositor's scale is):
  // drawn again only when it looks different; shown from the window's next
  // commit.
  virtual void showTitle(const TitleLook& look, int width, double scale) = 0;
  virtual void hideTitle() = 0;
  // False where the compositor lacks what the margin needs (viewports).
  virtual bool hasMargin() const = 0;
  // The margin laid around a window of that size, its title bar not counted.
  virtual void showMargin(int width, int height) = 0;
  virtual void hideMargin() = 0;
  // Commits the game's surface, which a change of the frame waits for.
  virtual void commitWindow() = 0;
  // What the frame's presses ask of the shell, each with the serial of the
  // press or touch that asks it; x and y in the game's surface coordinates.
  virtual void move(std::uint32_t serial) = 0;
  virtual void resize(std::uint32_t serial, std::uint32_t edges) = 0;
  virtual void showMenu(std::uint32_t serial, int x, int y) = 0;
  virtual void toggleMaximized() = 0;
  virtual void minimize() = 0;
  virtual void close() = 0;
};

class WindowFrame : public FramePointer {
 public:
  WindowFrame(FrameHost& host, std::string title);

  // How much the title bar adds above the content in that state: nothing
  // where the compositor draws the title bar, or the window is fullscreen.
  int titleHeight(const ToplevelState& state) const;
  // The frame around content of width by height surface coordinates,
  // drawn scale device pixels to one; shown with the window's next commit.
  void layout(const ToplevelState& state, int width, int height, double scale);
  // The desktop's style, buttons and double press, shown at once.
  void followDesktop(const DesktopSettings& settings);
  // The buttons the bar shows now, none while it shows none, and what each
  // does, as a release over it does it.
  std::vector<TitleButton> shownButtons() const;
  void press(TitlePart button) { act(button); }
  // Two presses or taps on the bar within this time (in milliseconds) and
  // distance (in surface coordinates) of each other maximise or restore.
  void setDoublePress(std::uint32_t ms, double distance);

  // The pointer and the touch, by the frame's piece they are on; points in
  // that piece's surface coordinates, times in the events' milliseconds.
  const char* pointerOn(FramePiece piece, double x, double y);
  void pointerGone();
  void pointerButton(std::uint32_t code, bool pressed, std::uint32_t serial, std::uint32_t time);
  // False once the touch is the compositor's (see FramePointer).
  bool touchOn(FramePiece piece, double x, double y, std::uint32_t serial, std::uint32_t time);
  bool touchMoved(double x, double y);
  void touchLifted(std::uint32_t time);
  void touchCancelled();

  // The seat's view of the same, by surface.
  bool owns(const wl_surface* surface) const override;
  const char* pointerAt(const wl_surface* surface, double x, double y) override;
  void pointerLeft() override { pointerGone(); }
  void button(std::uint32_t code, bool pressed, std::uint32_t serial, std::uint32_t time) override {
    pointerButton(code, pressed, serial, time);
  }
  bool touchDown(const wl_surface* surface, double x, double y, std::uint32_t serial,
                 std::uint32_t time) override {
    return touchOn(host_.pieceOf(surface), x, y, serial, time);
  }
  bool touchMotion(double x, double y) override { return touchMoved(x, y); }
  void touchUp(std::uint32_t time) override { touchLifted(time); }
  void touchCancel() override { touchCancelled(); }

 private:
  struct Spot {  // a press or touch on the bar
    double x = 0, y = 0;
    std::uint32_t time = 0;
    bool set = false;
  };
  struct Touch {
    FramePiece piece = FramePiece::None;
    double downX = 0, downY = 0, x = 0, y = 0;
    std::uint32_t serial = 0;
  };

  void showLook();
  bool doublePress(const Spot& press);
  void pressBar(double x, double y, std::uint32_t serial, std::uint32_t time);
  void releaseButton(TitlePart over);
  void act(TitlePart button);
  void hold(TitlePart part, TitlePart over);

  FrameHost& host_;
  TitleLook look_;
  int width_ = 0, height_ = 0;
  double scale_ = 1;
  ButtonLayout desktopButtons_ = standardButtons();
  bool canMinimise_ = true, canMaximise_ = true, canShowMenu_ = true;
  bool titleShown_ = false, marginShown_ = false;
  int marginWidth_ = 0, marginHeight_ = 0;  // the window the margin was laid around
  std::uint32_t doublePressMs_ = DoublePress{}.time.count();
  double doublePressDistance_ = DoublePress{}.distance;
  // The pointer on the frame, and the button the pointer or touch holds.
  FramePiece pointerPiece_ = FramePiece::None;
  double pointerX_ = 0, pointerY_ = 0;
  TitlePart held_ = TitlePart::None;
  Touch touch_;
  Spot lastBarPress_;
};

}  // namespace canvas::detail::wayland
