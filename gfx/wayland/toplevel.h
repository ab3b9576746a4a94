// The window as the desktop's shell sees it: an xdg toplevel, with the
// title bar drawn by the compositor where it offers to, else by the kit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct wl_array;
struct wl_seat;
struct wl_surface;
struct xdg_surface;
struct xdg_toplevel;
struct zxdg_toplevel_decoration_v1;

namespace canvas::detail::wayland {

class Connection;

struct ToplevelState {
  int width = 0, height = 0;  // 0: the window's own choice
  bool maximized = false, fullscreen = false, tiled = false;
  bool active = false;
  bool ownTitleBar = true;  // the compositor draws none
  // What the compositor says it can do with the window; all of it where
  // it does not say (a shell older than version 5).
  bool canMinimise = true, canMaximise = true, canShowMenu = true;
  bool floating() const { return !maximized && !fullscreen && !tiled; }
  bool operator==(const ToplevelState&) const = default;
};

class Toplevel {
 public:
  // configured is called, from a dispatch, with each configure, after it
  // was acknowledged: what the next commit is to show.
  Toplevel(Connection& connection, wl_surface* surface,
           std::function<void(const ToplevelState&)> configured, std::function<void()> closed);
  ~Toplevel();
  Toplevel(const Toplevel&) = delete;
  Toplevel& operator=(const Toplevel&) = delete;

  void setTitle(const std::string& title);
  void setAppId(const std::string& id);
  // In the window's geometry: the content with its title bar, if any.
  void setMinSize(int width, int height);
  void setGeometry(int x, int y, int width, int height);
  // The largest window the desktop has room for, 0 while it has not said.
  int boundsWidth() const { return boundsWidth_; }
  int boundsHeight() const { return boundsHeight_; }

  // What the title bar's presses ask of the shell, each with the serial
  // of the press that asks it.
  void move(wl_seat* seat, std::uint32_t serial);
  void resize(wl_seat* seat, std::uint32_t serial, std::uint32_t edges);
  void showMenu(wl_seat* seat, std::uint32_t serial, int x, int y);
  void toggleMaximized();
  void minimize();

 private:
  static void toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                                wl_array* states);
  static void surfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial);
  static void capabilities(void* data, xdg_toplevel*, wl_array* capabilities);

  std::function<void(const ToplevelState&)> configured_;
  std::function<void()> closed_;
  xdg_surface* surface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  ToplevelState pending_;
  bool maximized_ = false;
  int boundsWidth_ = 0, boundsHeight_ = 0;
};

}  // namespace canvas::detail::wayland
