// The frame's pieces on the compositor: the title bar and the resize
// margin, each a subsurface of the game's surface, so the game's own
// buffers stay the size of its picture. The margin's buffer is a single
// transparent pixel stretched by a viewport, which costs no memory, where
// the compositor offers viewports; without them there is no margin to
// resize by. What the frame asks of the shell goes to the toplevel.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gfx/wayland/shared_memory.h"
#include "gfx/wayland/window_frame.h"

struct wl_surface;
struct wl_subsurface;
struct wp_viewport;

namespace canvas::detail::wayland {

class Connection;

class FrameSurfaces : public FrameHost {
 public:
  // commitWindow commits the game's surface; close is what the close
  // button does.
  FrameSurfaces(Connection& connection, wl_surface* window, Toplevel& toplevel,
                std::function<void()> commitWindow, std::function<void()> close);
  ~FrameSurfaces() override;
  FrameSurfaces(const FrameSurfaces&) = delete;
  FrameSurfaces& operator=(const FrameSurfaces&) = delete;

  bool usable() const override { return usable_; }
  FramePiece pieceOf(const wl_surface* surface) const override;
  void showTitle(const TitleLook& look, int width, double scale) override;
  void hideTitle() override;
  bool hasMargin() const override { return margin_.surface != nullptr; }
  void showMargin(int width, int height) override;
  void hideMargin() override;
  void commitWindow() override { commitWindow_(); }
  void move(std::uint32_t serial) override;
  void resize(std::uint32_t serial, std::uint32_t edges) override;
  void showMenu(std::uint32_t serial, int x, int y) override;
  void toggleMaximized() override { toplevel_.toggleMaximized(); }
  void minimize() override { toplevel_.minimize(); }
  void close() override { close_(); }

 private:
  struct TitleBuffer {
    FrameSurfaces* frame = nullptr;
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
  TitleBuffer* freeTitleBuffer(int width, int height);
  void released(TitleBuffer& buffer);

  Connection& connection_;
  wl_surface* window_;
  Toplevel& toplevel_;
  std::function<void()> commitWindow_;
  std::function<void()> close_;
  bool usable_ = false;  // the compositor has subsurfaces
  Piece title_, margin_;
  wp_viewport* marginViewport_ = nullptr;
  wp_viewport* titleViewport_ = nullptr;
  SharedPixels clearPixel_;
  bool marginShown_ = false;
  std::vector<std::unique_ptr<TitleBuffer>> titleBuffers_;
  TitleBuffer* shownTitle_ = nullptr;
  TitleLook drawnLook_;
  int drawnWidth_ = 0;
  double drawnScale_ = 0;
};

}  // namespace canvas::detail::wayland
