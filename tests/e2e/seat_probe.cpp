// A bare white Wayland window, 300x300 at the buffer scale given as its
// argument, with the kit's seat: each input record it gets is printed as a
// line ("press 10,20", "A+shift", "0xc3", "Down+repeat"). SIGTERM ends it
// with status 0 after the seat is taken down.
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/wayland/seat.h"
#include "xdg-shell-client-protocol.h"

using canvas::detail::wayland::Seat;

namespace {

// Set by the SIGTERM handler and by toplevelClose, and read by the loop in probe. A signal handler
// may write an object of this type.
volatile std::sig_atomic_t stopped = 0;

// Filled by the listeners. A pointer still null after the first roundtrip means that the
// compositor doesn't offer that global, and probe gives up.
struct Globals {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* shell = nullptr;
  wl_seat* seat = nullptr;
  bool configured = false;
};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t version) {
  auto& g = *static_cast<Globals*>(data);
  // Binds at the lower of the two versions: a seat offered at 9 is bound at 7, one offered at 5 at
  // 5. Asking for more than is offered is a protocol error.
  auto bind = [&](const wl_interface* type, std::uint32_t most) {
    return wl_registry_bind(registry, name, type, std::min(version, most));
  };
  if (!std::strcmp(interface, wl_compositor_interface.name)) {
    g.compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
  } else if (!std::strcmp(interface, wl_shm_interface.name)) {
    g.shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
  } else if (!std::strcmp(interface, xdg_wm_base_interface.name)) {
    // Takes the first seat only; a second would overwrite the pointer, and the first could no
    // longer be destroyed.
    g.shell = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 1));
  } else if (!std::strcmp(interface, wl_seat_interface.name) && !g.seat) {
    g.seat = static_cast<wl_seat*>(bind(&wl_seat_interface, 7));
  }
}
// Does nothing but must exist, as libwayland aborts when an event meets a null listener entry.
void globalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registryListener = {global, globalRemove};

void ping(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }
const xdg_wm_base_listener shellListener = {ping};

void configure(void* data, xdg_surface* surface, std::uint32_t serial) {
  // The acknowledgement must come before the commit that attaches the buffer; the flag then ends
  // the first wait in probe.
  xdg_surface_ack_configure(surface, serial);
  static_cast<Globals*>(data)->configured = true;
}
const xdg_surface_listener surfaceListener = {configure};

// Lets toplevelConfigure reach the seat that probe owns. It is null before the seat exists and
// again before it is destroyed, so an event at either time is ignored.
Seat* probeSeat = nullptr;

void toplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array* states) {
  const auto* state = static_cast<const std::uint32_t*>(states->data);
  // The array's size is in bytes: two states take 8 bytes, which gives 2 elements. A missing
  // ACTIVATED means the window is inactive.
  bool active = std::find(state, state + states->size / sizeof *state,
                          XDG_TOPLEVEL_STATE_ACTIVATED) != state + states->size / sizeof *state;
  if (probeSeat) probeSeat->setActive(active);
}
void toplevelClose(void*, xdg_toplevel*) { stopped = 1; }
const xdg_toplevel_listener toplevelListener = [] {
  // Entries not named here stay null. The shell is bound at version 1, so events added in later
  // versions don't arrive.
  xdg_toplevel_listener listener{};
  listener.configure = toplevelConfigure;
  listener.close = toplevelClose;
  return listener;
}();

std::string describe(const XEvent& e) {
  // Indexed by the key's value, so the names must keep that order.
  static const char* const names[] = {"",    "Up",  "Down",    "Left",   "Right",  "Home",
                                      "End", "Tab", "BackTab", "Escape", "ShiftUp"};
  if (e.type != canvas::KeyPress) {
    const char* kind = e.type == canvas::ButtonPress     ? "press"
                       : e.type == canvas::ButtonRelease ? "release"
                                                         : "drag";
    return std::string(kind) + " " + std::to_string(e.xbutton.x) + "," +
           std::to_string(e.xbutton.y);
  }
  std::string word;
  if (e.xkey.key != canvas::NoKey) {
    word = names[e.xkey.key];
  } else if (e.xkey.ch > 32 && e.xkey.ch < 127) {
    word = std::string(1, e.xkey.ch);
  } else {
    char hex[8];
    // The cast keeps a byte such as 0xc3 from widening as a negative char to 0xffffffc3. Space is
    // printed this way too, as 0x20.
    std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned char>(e.xkey.ch));
    word = hex;
  }
  if (e.xkey.shift) word += "+shift";
  if (e.xkey.repeat) word += "+repeat";
  return word;
}

// A white buffer the size of the window's device pixels.
wl_buffer* whiteBuffer(wl_shm* shm, int width, int height) {
  // Four bytes a pixel: at scale 2 the buffer is 600 by 600, 1440000 bytes.
  int size = width * height * 4;
  int fd = memfd_create("seat-probe", MFD_CLOEXEC);
  // A new memfd is empty; writing to the mapping before the file has its size would raise SIGBUS.
  if (fd < 0 || ftruncate(fd, size) < 0) return nullptr;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return nullptr;
  std::memset(pixels, 0xff, size);
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive, and the descriptor was duplicated for sending, so
  // both can go now.
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

int probe(int scale) {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "seat_probe: no Wayland display\n");
    return 1;
  }
  Globals g;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registryListener, &g);
  wl_display_roundtrip(display);
  if (!g.compositor || !g.shm || !g.shell || !g.seat) {
    std::fprintf(stderr, "seat_probe: the compositor lacks a global\n");
    return 1;
  }
  xdg_wm_base_add_listener(g.shell, &shellListener, nullptr);
  wl_surface* surface = wl_compositor_create_surface(g.compositor);
  xdg_surface* xdgSurface = xdg_wm_base_get_xdg_surface(g.shell, surface);
  xdg_surface_add_listener(xdgSurface, &surfaceListener, &g);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdgSurface);
  xdg_toplevel_add_listener(toplevel, &toplevelListener, nullptr);
  xdg_toplevel_set_title(toplevel, "seat probe");

  Seat::Context context;
  context.compositor = g.compositor;
  context.shm = g.shm;
  context.window = surface;
  context.toUnits = [](double x, double y) {
    return canvas::detail::Point{static_cast<int>(x), static_cast<int>(y)};
  };
  context.emit = [](const XEvent& e) {
    std::printf("%s\n", describe(e).c_str());
    // Output to a pipe is held back in blocks, so without the flush a waiting reader would not see
    // the line.
    std::fflush(stdout);
  };
  auto seat = std::make_unique<Seat>(g.seat, std::move(context));
  probeSeat = seat.get();
  seat->setCursorScale(scale);

  // xdg-shell wants a first commit without a buffer, and the buffer only after the configure event
  // that answers it.
  wl_surface_commit(surface);
  while (!g.configured && wl_display_dispatch(display) >= 0) {
  }
  wl_buffer* buffer = whiteBuffer(g.shm, 300 * scale, 300 * scale);
  if (!buffer) return 1;
  // Keeps the window at 300 by 300 units whatever the buffer's size; the damage below is in those
  // units as well.
  wl_surface_set_buffer_scale(surface, scale);
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_damage(surface, 0, 0, 300, 300);
  wl_surface_commit(surface);
  std::printf("ready\n");
  std::fflush(stdout);

  // Reading can be prepared only when no event is left in the queue, and each prepared read must
  // end in a read or a cancel. The flush comes before poll, or requests could sit unsent while it
  // waits.
  while (!stopped) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    wl_display_flush(display);
    int timeoutMs = 100;  // to see SIGTERM
    if (auto next = seat->nextRepeat()) {
      // Rounded up, so that the wait doesn't end just short of the repeat: 24.3 ms gives 25, an
      // overdue repeat 0, and 400 ms is cut to 100.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Seat::Clock::now()).count();
      timeoutMs = static_cast<int>(std::clamp<long long>(left, 0, timeoutMs));
    }
    pollfd watched{wl_display_get_fd(display), POLLIN, 0};
    if (poll(&watched, 1, timeoutMs) > 0) {
      if (wl_display_read_events(display) < 0) break;
    } else {
      wl_display_cancel_read(display);
    }
    if (wl_display_dispatch_pending(display) < 0) break;
    // Comes after the dispatch, so that a key release just received is handled before a repeat is
    // made.
    seat->repeat(Seat::Clock::now());
  }
  probeSeat = nullptr;
  // The seat goes while g.seat and the connection still exist; the roundtrip then brings back any
  // protocol error its last requests caused.
  seat.reset();
  // The seat's requests on the way down must all be valid ones.
  int ended = wl_display_roundtrip(display) < 0 || wl_display_get_error(display) != 0;
  if (ended) std::fprintf(stderr, "seat_probe: protocol error %d\n", wl_display_get_error(display));
  // The probe's own objects, so that a leak check at its end sees only the seat's.
  wl_buffer_destroy(buffer);
  // The protocol wants the toplevel destroyed before its xdg_surface, and that before the shell.
  xdg_toplevel_destroy(toplevel);
  xdg_surface_destroy(xdgSurface);
  wl_surface_destroy(surface);
  wl_seat_destroy(g.seat);
  xdg_wm_base_destroy(g.shell);
  wl_shm_destroy(g.shm);
  wl_compositor_destroy(g.compositor);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  // Fails also when the loop ended without a stop, as on a lost connection.
  return ended || !stopped;
}

}  // namespace

int main(int argc, char** argv) {
  // Only sets the flag; the loop sees it and does the cleanup outside the signal handler.
  std::signal(SIGTERM, [](int) { stopped = 1; });
  return probe(argc > 1 ? std::atoi(argv[1]) : 1);
}
