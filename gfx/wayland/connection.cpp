/*
 * Connects to the Wayland compositor, binds the globals the window needs and follows outputs and
 * seats as they come and go. While open() makes its roundtrips, libwayland calls global() for each
 * offer; later offers and removals reach the same static handlers whenever events are dispatched.
 * Seats are only noted when offered and bound by the first call of seat(), while the other globals
 * used are bound at once. The public callbacks are empty during open(), so each is tested before
 * it is called. A failure comes back as null with a sentence in why.
 */
#include "gfx/wayland/connection.h"

#include <sys/stat.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef LETRIVO_FRACTIONAL_SCALE
#include "fractional-scale-v1-client-protocol.h"
#endif
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace canvas::detail::wayland {
namespace {

// The release request exists since version 5 of wl_seat. Sending it to an older seat would be a
// protocol error, so there only the client's proxy is destroyed.
void releaseSeat(wl_seat* seat) {
  if (wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION) {
    wl_seat_release(seat);
  } else {
    wl_seat_destroy(seat);
  }
}

// The versions this code handles; a compositor may offer newer ones.
constexpr std::uint32_t kCompositorVersion = 4;  // damage in buffer pixels
#ifdef WL_SURFACE_PREFERRED_BUFFER_SCALE_SINCE_VERSION
constexpr std::uint32_t kNewestCompositorVersion = 6;  // the surface's preferred scale
#else
// Headers without the preferred-scale event keep the version bound at the lowest one global()
// accepts.
constexpr std::uint32_t kNewestCompositorVersion = kCompositorVersion;
#endif
constexpr std::uint32_t kShmVersion = 1;
constexpr std::uint32_t kSeatVersion = 7;
constexpr std::uint32_t kOutputVersion = 2;  // the output's scale
// The tiled states and the desktop's bounds (4), what the compositor can
// do with a window (5), the suspended state, which changes nothing here (6).
#if defined(XDG_TOPLEVEL_STATE_SUSPENDED_SINCE_VERSION)
constexpr std::uint32_t kShellVersion = 6;
#elif defined(XDG_TOPLEVEL_WM_CAPABILITIES_SINCE_VERSION)
constexpr std::uint32_t kShellVersion = 5;
#else
constexpr std::uint32_t kShellVersion = 4;
#endif

// The log handler gets no user data from libwayland, so the text has to live in a static both
// sides can reach.
std::string& libraryMessage() {
  static std::string message;
  return message;
}

// Each message replaces the one before and is cut to 511 bytes. The trailing newline and the
// leading "error: " go, so that "error: no memory\n" is kept as "no memory" and fits into a line
// of the caller's.
extern "C" void keepLibraryMessage(const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  std::string& kept = libraryMessage();
  kept = text;
  while (!kept.empty() && (kept.back() == '\n' || kept.back() == ' ')) kept.pop_back();
  if (kept.rfind("error: ", 0) == 0) kept.erase(0, 7);
}

// libwayland looks for a socket named by a relative WAYLAND_DISPLAY in
// XDG_RUNTIME_DIR; without that folder no connection can be made.
bool reachable(std::string& why) {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  // libwayland would try wayland-0 by itself when the variable is unset; here unset or empty means
  // there is no Wayland display to try.
  if (!name || !*name) {
    why = "WAYLAND_DISPLAY is not set";
    return false;
  }
  // An absolute path is used as it stands, so the runtime folder does not matter.
  if (name[0] == '/') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat folder {};
  if (!runtime || !*runtime || stat(runtime, &folder) != 0 || !S_ISDIR(folder.st_mode)) {
    why = "XDG_RUNTIME_DIR is not a folder";
    return false;
  }
  return true;
}

// Filled field by field: newer headers add events, which stay null.
wl_output_listener outputListener() {
  wl_output_listener listener{};
  listener.geometry = [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t,
                         const char*, const char*, int32_t) {};
  listener.mode = [](void* data, wl_output*, std::uint32_t flags, int32_t width, int32_t height,
                     int32_t) {
    // An output may report modes it is not using; the one flagged as current gives the size.
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    auto* output = static_cast<Output*>(data);
    output->modeWidth = width;
    output->modeHeight = height;
  };
  // This event closes a batch of mode and scale events, so the callback runs once with both
  // already stored instead of after each part.
  listener.done = [](void* data, wl_output*) {
    auto* output = static_cast<Output*>(data);
    if (output->connection->outputsChanged) output->connection->outputsChanged();
  };
  listener.scale = [](void* data, wl_output*, int32_t factor) {
    // A factor of 0 or less is kept as 1.
    static_cast<Output*>(data)->scale = std::max(1, factor);
  };
  return listener;
}

}  // namespace

const std::string& lastLibraryMessage() { return libraryMessage(); }

std::unique_ptr<Connection> Connection::open(std::string& why, bool& unreachable) {
  // Set before connecting, so that libwayland's own complaint about a failed connection is kept as
  // well. The handler is global to the process and stays after this connection is gone.
  wl_log_set_handler_client(keepLibraryMessage);
  // True for the two early returns below and cleared once the socket is connected. A later failure
  // then counts as a compositor that was reached but cannot serve.
  unreachable = true;
  if (!reachable(why)) return nullptr;
  // The constructor is private, so make_unique cannot be used. From here on an early return cleans
  // up through the destructor, which copes with a missing display and with globals never bound.
  std::unique_ptr<Connection> connection(new Connection);
  connection->display_ = wl_display_connect(nullptr);
  if (!connection->display_) {
    why = "cannot connect to the Wayland display";
    return nullptr;
  }
  unreachable = false;
  // libwayland keeps the pointer to a listener and does not copy it, hence the static storage here
  // and for the other listeners.
  static const wl_registry_listener listener = {.global = global, .global_remove = globalRemove};
  connection->registry_ = wl_display_get_registry(connection->display_);
  wl_registry_add_listener(connection->registry_, &listener, connection.get());
  // The globals, then the outputs' first scales and modes.
  for (int round = 0; round < 2; ++round) {
    // Outputs are bound inside global() during the first round, so their own events are only
    // certain to have arrived after the second.
    if (wl_display_roundtrip(connection->display_) < 0) {
      why = "the Wayland display broke off the connection";
      return nullptr;
    }
  }
  // A wl_compositor below version 4 is never bound by global(), so it is reported as missing too.
  if (!connection->shell_)
    why = "the Wayland compositor offers no xdg_wm_base shell";
  else if (!connection->shm_)
    why = "the Wayland compositor offers no shared memory";
  else if (!connection->compositor_)
    why = "the Wayland compositor offers no wl_compositor";
  else
    return connection;
  return nullptr;
}

Connection::~Connection() {
  // Without a display nothing was bound. Otherwise the proxies go first and the display last,
  // because they all belong to it. The removal callbacks do not run here.
  if (!display_) return;
  for (const auto& output : outputs_) wl_output_destroy(output->output);
  if (viewporter_) wp_viewporter_destroy(viewporter_);
  if (decorations_) zxdg_decoration_manager_v1_destroy(decorations_);
  if (shell_) xdg_wm_base_destroy(shell_);
  if (subcompositor_) wl_subcompositor_destroy(subcompositor_);
#ifdef LETRIVO_FRACTIONAL_SCALE
  if (fractionalScale_) wp_fractional_scale_manager_v1_destroy(fractionalScale_);
#endif
  if (seat_) releaseSeat(seat_);
  if (shm_) wl_shm_destroy(shm_);
  if (compositor_) wl_compositor_destroy(compositor_);
  if (registry_) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void Connection::global(void* data, wl_registry* registry, std::uint32_t name,
                        const char* interface, std::uint32_t version) {
  auto* self = static_cast<Connection*>(data);
  // Binds the lower of the version offered and the one handled: 9 offered with 7 handled gives 7,
  // 5 offered gives 5. Asking for more than is offered is a protocol error, and more than is
  // handled could bring events without a handler.
  auto bind = [&](const wl_interface* kind, std::uint32_t highest) {
    return wl_registry_bind(registry, name, kind, std::min(version, highest));
  };
  std::string_view is = interface;
  // The test for null, here and in the branches below, keeps the first global of a kind; a second
  // one is passed over.
  if (is == wl_compositor_interface.name && !self->compositor_) {
    if (version >= kCompositorVersion) {
      self->compositor_ =
          static_cast<wl_compositor*>(bind(&wl_compositor_interface, kNewestCompositorVersion));
    }
  } else if (is == wl_shm_interface.name && !self->shm_) {
    self->shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, kShmVersion));
  } else if (is == wl_seat_interface.name) {
    // The version is capped now, so seat() can bind with it later as it is.
    self->seats_.push_back({name, std::min(version, kSeatVersion)});
    // Only the first seat is announced. Others wait behind it until removeSeat() moves one to the
    // front.
    if (self->seats_.size() == 1 && self->seatAdded) self->seatAdded();
  } else if (is == xdg_wm_base_interface.name && !self->shell_) {
    self->shell_ = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, kShellVersion));
    static const xdg_wm_base_listener listener = {
        .ping = [](void*, xdg_wm_base* shell, std::uint32_t serial) {
          // A compositor may treat a window whose client leaves pings unanswered as hung.
          xdg_wm_base_pong(shell, serial);
        }};
    xdg_wm_base_add_listener(self->shell_, &listener, nullptr);
  } else if (is == wl_subcompositor_interface.name && !self->subcompositor_) {
    self->subcompositor_ = static_cast<wl_subcompositor*>(bind(&wl_subcompositor_interface, 1));
  } else if (is == zxdg_decoration_manager_v1_interface.name && !self->decorations_) {
    self->decorations_ =
        static_cast<zxdg_decoration_manager_v1*>(bind(&zxdg_decoration_manager_v1_interface, 1));
  } else if (is == wp_viewporter_interface.name && !self->viewporter_) {
    self->viewporter_ = static_cast<wp_viewporter*>(bind(&wp_viewporter_interface, 1));
#ifdef LETRIVO_FRACTIONAL_SCALE
  } else if (is == wp_fractional_scale_manager_v1_interface.name && !self->fractionalScale_) {
    self->fractionalScale_ = static_cast<wp_fractional_scale_manager_v1*>(
        bind(&wp_fractional_scale_manager_v1_interface, 1));
#endif
  } else if (is == wl_output_interface.name && version >= kOutputVersion) {
    self->addOutput(name, version);
  }
}

void Connection::addOutput(std::uint32_t name, std::uint32_t version) {
  auto output = std::make_unique<Output>();
  output->connection = this;
  output->name = name;
  output->output = static_cast<wl_output*>(
      wl_registry_bind(registry_, name, &wl_output_interface, std::min(version, kOutputVersion)));
  static const wl_output_listener listener = outputListener();
  // The listener data is the Output itself, which stays at its address when the pointer is moved
  // into outputs_ and when that vector grows.
  wl_output_add_listener(output->output, &listener, output.get());
  outputs_.push_back(std::move(output));
}

// A name is unique among all the globals present, so it can match a seat or an output but not
// both. The removal of another kind of global is ignored.
void Connection::globalRemove(void* data, wl_registry*, std::uint32_t name) {
  auto* self = static_cast<Connection*>(data);
  self->removeSeat(name);
  auto gone = std::find_if(self->outputs_.begin(), self->outputs_.end(),
                           [&](const auto& output) { return output->name == name; });
  if (gone == self->outputs_.end()) return;
  wl_output* output = (*gone)->output;
  // Runs while the proxy and its Output still exist, so outputFor() can still find it.
  // outputsChanged comes after the erase and sees only the outputs that remain.
  if (self->outputRemoved) self->outputRemoved(output);
  wl_output_destroy(output);
  self->outputs_.erase(gone);
  if (self->outputsChanged) self->outputsChanged();
}

// Binds the front seat once and then returns the same proxy. New seats are added at the back, so
// the bound one stays in front, which removeSeat() relies on.
wl_seat* Connection::seat() {
  if (!seat_ && !seats_.empty()) {
    seat_ = static_cast<wl_seat*>(wl_registry_bind(registry_, seats_.front().name,
                                                   &wl_seat_interface, seats_.front().version));
  }
  return seat_;
}

// The bound seat's users let go of it before it is released; the next
// seat offered, if any, takes its place.
void Connection::removeSeat(std::uint32_t name) {
  auto gone = std::find_if(seats_.begin(), seats_.end(),
                           [&](const SeatGlobal& seat) { return seat.name == name; });
  if (gone == seats_.end()) return;
  // The front entry counts as bound even if seat() was never called; seat_ is then null and there
  // is nothing to release, but the next seat is still announced.
  bool wasBound = gone == seats_.begin();
  seats_.erase(gone);
  if (!wasBound) return;
  if (seat_) {
    if (seatRemoved) seatRemoved();
    releaseSeat(seat_);
    // Must be null before seatAdded runs, or a call of seat() from there would return the released
    // proxy. With seats 5 and 9 offered and 5 taken away, that call binds 9.
    seat_ = nullptr;
  }
  if (!seats_.empty() && seatAdded) seatAdded();
}

// Only compares the pointer, so an output that was never bound here or is already gone gives null.
Output* Connection::outputFor(const wl_output* output) const {
  for (const auto& each : outputs_) {
    if (each->output == output) return each.get();
  }
  return nullptr;
}

}  // namespace canvas::detail::wayland
