// The frame the kit draws around the game's surface where the compositor
// draws none: a title bar above it, and a margin around it, invisible,
// that resizes the window. Each is a subsurface of the game's surface, so
// the game's own buffers stay the size of its picture. The margin's buffer
// is a single transparent pixel stretched by a viewport, which costs no
// memory, where the compositor offers viewports; without them there is no
// margin to resize by.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/wayland/desktop_settings.h"
#include "gfx/wayland/seat.h"
#include "gfx/wayland/shared_memory.h"
#include "gfx/wayland/title_bar.h"
#include "gfx/wayland/toplevel.h"

struct wl_surface;
struct wl_subsurface;
struct wp_viewport;

namespace canvas::detail::wayland {

class Connection;

class WindowFrame : public FramePointer {
 public:
  // commitWindow commits the game's surface, which a change of the frame
  // waits for; close is what the close button does.
  WindowFrame(Connection& connection, wl_surface* window, Toplevel& toplevel, std::string title,
              std::function<void()> commitWindow, std::function<void()> close);
  ~WindowFrame() override;
  WindowFrame(const WindowFrame&) = delete;
  WindowFrame& operator=(const WindowFrame&) = delete;

  // How much the title bar adds above the content in that state: nothing
  // where the compositor draws the title bar, or the window is fullscreen.
  int titleHeight(const ToplevelState& state) const;
  // The frame around content of width by height surface coordinates,
  // drawn scale device pixels to one (fractional through a viewport);
  // shown with the window's next commit.
  void layout(const ToplevelState& state, int width, int height, double scale);
  // The desktop's style, buttons and double press, shown at once.
  void followDesktop(const DesktopSettings& settings);

  // The buttons the bar shows now, none while it shows none, and what
  // each does, as a release over it does it.
  std::vector<TitleButton> shownButtons() const;
  void press(TitlePart button);

  bool owns(const wl_surface* surface) const override;
  const char* pointerAt(const wl_surface* surface, double x, double y) override;
  void pointerLeft() override;
  void button(std::uint32_t code, bool pressed, std::uint32_t serial) override;

 private:
  struct TitleBuffer {
    WindowFrame* frame = nullptr;
    SharedPixels shared;
    int width = 0, height = 0;
    bool busy = false;
  };
  struct Piece {  // a subsurface and its surface
    wl_surface* surface = nullptr;
    wl_subsurface* subsurface = nullptr;
  };

  Piece makePiece();
  void destroyPiece(Piece& piece);
  void showTitle(bool shown);
  void showMargin(bool shown);
  void drawTitle();
  TitleBuffer* freeTitleBuffer(int width, int height);
  void released(TitleBuffer& buffer);
  void hover(TitlePart part);
  void pressTitle(std::uint32_t code, std::uint32_t serial);
  void releaseTitle();

  Connection& connection_;
  wl_surface* window_;
  Toplevel& toplevel_;
  std::function<void()> commitWindow_;
  std::function<void()> close_;
  bool usable_ = false;  // the compositor has subsurfaces
  Piece title_, margin_;
  wp_viewport* marginViewport_ = nullptr;
  SharedPixels clearPixel_;
  std::vector<std::unique_ptr<TitleBuffer>> titleBuffers_;
  TitleBuffer* shownTitle_ = nullptr;

  wp_viewport* titleViewport_ = nullptr;
  TitleLook look_;
  TitleLook drawnLook_;
  DesktopSettings desktop_;
  bool canMinimise_ = true, canMaximise_ = true, canShowMenu_ = true;
  int width_ = 0, height_ = 0;
  double scale_ = 1;
  int drawnWidth_ = 0;
  double drawnScale_ = 0;
  bool titleShown_ = false, marginShown_ = false;
  int marginWidth_ = 0, marginHeight_ = 0;  // the window the margin was laid around
  // The pointer over the title bar, and the button it went down on.
  double pointerX_ = 0, pointerY_ = 0;
  bool pointerOnMargin_ = false;
  double marginX_ = 0, marginY_ = 0;
  TitlePart held_ = TitlePart::None;
  // When and where the bar was last pressed, for a double press.
  std::chrono::steady_clock::time_point lastBarPress_{};
  double lastBarX_ = 0, lastBarY_ = 0;
};

}  // namespace canvas::detail::wayland
