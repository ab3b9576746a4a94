/*
 * Gives a surface the role of a desktop window and carries its state between compositor and
 * program. Events of one configure sequence gather in pending_, and the closing xdg_surface
 * configure acknowledges them and passes the gathered state to the configured callback. Requests
 * go the other way: title, sizes, interactive moves and state changes are sent straight on, and
 * their outcome comes back as a later configure. The object registers itself as the listeners'
 * data, so it must stay at one address while the protocol objects live.
 */
#include "gfx/wayland/toplevel.h"

#include <wayland-client.h>

#include "gfx/wayland/connection.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace canvas::detail::wayland {

Toplevel::Toplevel(Connection& connection, wl_surface* surface,
                   std::function<void(const ToplevelState&)> configured,
                   std::function<void()> closed)
    : configured_(std::move(configured)), closed_(std::move(closed)) {
  surface_ = xdg_wm_base_get_xdg_surface(connection.shell(), surface);
  // Static because libwayland keeps the pointer to a listener and does not copy the table.
  static const xdg_surface_listener surfaceListener = {.configure = surfaceConfigure};
  xdg_surface_add_listener(surface_, &surfaceListener, this);
  toplevel_ = xdg_surface_get_toplevel(surface_);
  // Filled field by field: newer headers add events, which the version
  // bound never sends.
  static const xdg_toplevel_listener toplevelListener = [] {
    xdg_toplevel_listener events{};
    events.configure = toplevelConfigure;
    events.close = [](void* data, xdg_toplevel*) { static_cast<Toplevel*>(data)->closed_(); };
    events.configure_bounds = [](void* data, xdg_toplevel*, std::int32_t width,
                                 std::int32_t height) {
      auto* self = static_cast<Toplevel*>(data);
      // Zero stands for bounds the compositor has not told.
      self->boundsWidth_ = width > 0 ? width : 0;
      self->boundsHeight_ = height > 0 ? height : 0;
    };
#ifdef XDG_TOPLEVEL_WM_CAPABILITIES_SINCE_VERSION
    events.wm_capabilities = capabilities;
#endif
    return events;
  }();
  xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
  // With no decoration manager nobody else would draw a bar; with one, the mode event below
  // decides.
  pending_.ownTitleBar = connection.decorations() == nullptr;
  if (connection.decorations()) {
    decoration_ =
        zxdg_decoration_manager_v1_get_toplevel_decoration(connection.decorations(), toplevel_);
    static const zxdg_toplevel_decoration_v1_listener decorationListener = {
        .configure = [](void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode) {
          static_cast<Toplevel*>(data)->pending_.ownTitleBar =
              mode != ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
        }};
    zxdg_toplevel_decoration_v1_add_listener(decoration_, &decorationListener, this);
    // This states a preference; the compositor's answer may still be client-side, which sets
    // ownTitleBar.
    zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
}

// Children go before what they were made from: xdg-shell and the decoration protocol treat the
// reverse order as an error.
Toplevel::~Toplevel() {
  if (decoration_) zxdg_toplevel_decoration_v1_destroy(decoration_);
  xdg_toplevel_destroy(toplevel_);
  xdg_surface_destroy(surface_);
}

void Toplevel::toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                                 wl_array* states) {
  auto* self = static_cast<Toplevel*>(data);
  ToplevelState& next = self->pending_;
  // A zero size leaves the choice to the client; a negative one is taken the same way.
  next.width = width > 0 ? width : 0;
  next.height = height > 0 ? height : 0;
  // Each configure lists the full set of states, so one that is missing has ended. The other
  // fields of pending_ keep their values.
  next.maximized = next.fullscreen = next.tiled = next.active = false;
  const auto* state = static_cast<const std::uint32_t*>(states->data);
  // The array's size is in bytes: 8 bytes hold two states.
  for (std::size_t i = 0; i < states->size / sizeof *state; ++i) {
    switch (state[i]) {
      case XDG_TOPLEVEL_STATE_MAXIMIZED:
        next.maximized = true;
        break;
      case XDG_TOPLEVEL_STATE_FULLSCREEN:
        next.fullscreen = true;
        break;
      case XDG_TOPLEVEL_STATE_ACTIVATED:
        next.active = true;
        break;
      case XDG_TOPLEVEL_STATE_TILED_LEFT:
      case XDG_TOPLEVEL_STATE_TILED_RIGHT:
      case XDG_TOPLEVEL_STATE_TILED_TOP:
      case XDG_TOPLEVEL_STATE_TILED_BOTTOM:
        // One tiled edge is enough; which edge it was is not kept.
        next.tiled = true;
        break;
      default:
        break;
    }
  }
}

// Sent before the first configure and again with each change, which the
// configure that follows makes current.
void Toplevel::capabilities([[maybe_unused]] void* data, xdg_toplevel*,
                            [[maybe_unused]] wl_array* capabilities) {
#ifdef XDG_TOPLEVEL_WM_CAPABILITIES_SINCE_VERSION
  ToplevelState& next = static_cast<Toplevel*>(data)->pending_;
  // The list replaces the former one, so what it leaves out is no longer offered.
  next.canMinimise = next.canMaximise = next.canShowMenu = false;
  const auto* capability = static_cast<const std::uint32_t*>(capabilities->data);
  for (std::size_t i = 0; i < capabilities->size / sizeof *capability; ++i) {
    switch (capability[i]) {
      case XDG_TOPLEVEL_WM_CAPABILITIES_MINIMIZE:
        next.canMinimise = true;
        break;
      case XDG_TOPLEVEL_WM_CAPABILITIES_MAXIMIZE:
        next.canMaximise = true;
        break;
      case XDG_TOPLEVEL_WM_CAPABILITIES_WINDOW_MENU:
        next.canShowMenu = true;
        break;
      default:
        break;
    }
  }
#endif
}

// The configure's events are done: acknowledged, then taken in.
void Toplevel::surfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* self = static_cast<Toplevel*>(data);
  // Acknowledged before the callback, so that a commit made within it already answers this
  // configure.
  xdg_surface_ack_configure(surface, serial);
  self->maximized_ = self->pending_.maximized;
  self->configured_(self->pending_);
}

void Toplevel::setTitle(const std::string& title) {
  xdg_toplevel_set_title(toplevel_, title.c_str());
}
void Toplevel::setAppId(const std::string& id) { xdg_toplevel_set_app_id(toplevel_, id.c_str()); }
// Like the window geometry, this is double-buffered state and applies with the surface's next
// commit.
void Toplevel::setMinSize(int width, int height) {
  xdg_toplevel_set_min_size(toplevel_, width, height);
}
void Toplevel::setGeometry(int x, int y, int width, int height) {
  xdg_surface_set_window_geometry(surface_, x, y, width, height);
}

// The serial must come from the user's press that starts the drag; the compositor may ignore the
// request otherwise. The same holds for resize.
void Toplevel::move(wl_seat* seat, std::uint32_t serial) {
  xdg_toplevel_move(toplevel_, seat, serial);
}
void Toplevel::resize(wl_seat* seat, std::uint32_t serial, std::uint32_t edges) {
  xdg_toplevel_resize(toplevel_, seat, serial, edges);
}
void Toplevel::showMenu(wl_seat* seat, std::uint32_t serial, int x, int y) {
  xdg_toplevel_show_window_menu(toplevel_, seat, serial, x, y);
}
// Goes by the last configure and not by the last request: two calls before the compositor answers
// send the same request twice.
void Toplevel::toggleMaximized() {
  if (maximized_) {
    xdg_toplevel_unset_maximized(toplevel_);
  } else {
    xdg_toplevel_set_maximized(toplevel_);
  }
}
void Toplevel::minimize() { xdg_toplevel_set_minimized(toplevel_); }

}  // namespace canvas::detail::wayland
