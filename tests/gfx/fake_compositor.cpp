/*
 * Plays a Wayland display server inside the test's own process, so that a game launched against it
 * can be touched, typed at and looked at without a real desktop. The game's requests reach the
 * static handler tables, which find their Compositor or Surface through the resource's user data
 * and update the state that the test then reads: surfaces, their pixels and the list of requests.
 * Input goes the other way, from calls such as touchDown to the resources the game has made for
 * its seat. Nothing runs in the background: requests are handled, frame callbacks answered and
 * queued events flushed in pump, so a test must keep calling it, directly or through waitFor.
 */
#include "fake_compositor.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wayland-server.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "xdg-shell-server-protocol.h"

namespace fake {
namespace {

// Valid for resources made with the Compositor as their data: the bound globals, the seat, its
// keyboards and its touches. Regions and pointers are made with null data and must not be passed
// here.
Compositor& compositorOf(wl_resource* resource) {
  return *static_cast<Compositor*>(wl_resource_get_user_data(resource));
}
// The wl_surface, its xdg_surface, its xdg_toplevel and its wl_subsurface all carry the same
// Surface pointer, so this works on each of them. The pointer does not own; the compositor's
// surfaces list does.
Surface& surfaceOf(wl_resource* resource) {
  return *static_cast<Surface*>(wl_resource_get_user_data(resource));
}

// Destroying the resource also runs the destroy function given to made, so the cleanup in
// surfaceGone, touchGone and the like is the same whether the game asks for it or its connection
// ends.
void destroyResource(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

// Creates a resource and ties its handlers, data and cleanup to it in one step. libwayland keeps
// the implementation pointer rather than a copy of the table, so the table must outlive the
// resource; the constants here do.
template <typename Implementation>
wl_resource* made(wl_client* client, const wl_interface* kind, std::uint32_t version,
                  std::uint32_t id, const Implementation* implementation, void* data,
                  wl_resource_destroy_func_t destroyed = nullptr) {
  wl_resource* resource = wl_resource_create(client, kind, static_cast<int>(version), id);
  wl_resource_set_implementation(resource, implementation, data, destroyed);
  return resource;
}

// Does nothing when the resource is not in the list, which keyboardGone relies on for a keyboard
// that never received the focus.
void forget(std::vector<wl_resource*>& list, wl_resource* resource) {
  list.erase(std::remove(list.begin(), list.end(), resource), list.end());
}

// ---- wl_surface: the buffer is copied at its commit and released at once.

void keepPixels(Surface& surface, wl_shm_buffer* shm) {
  surface.width = wl_shm_buffer_get_width(shm);
  surface.height = wl_shm_buffer_get_height(shm);
  // The stride is the byte distance between rows and may exceed the width times four, so rows are
  // copied one at a time into a tightly packed picture. With a width of 500 and a stride of 2048,
  // each row gives 2000 bytes and the last 48 are left out.
  int stride = wl_shm_buffer_get_stride(shm);
  surface.pixels.resize(static_cast<std::size_t>(surface.width) * surface.height);
  // The memory belongs to the client, which could shrink its file during the copy. Between begin
  // and end libwayland catches the resulting bus error, which would otherwise kill the test
  // process.
  wl_shm_buffer_begin_access(shm);
  const auto* data = static_cast<const unsigned char*>(wl_shm_buffer_get_data(shm));
  for (int y = 0; y < surface.height; ++y) {
    std::memcpy(&surface.pixels[static_cast<std::size_t>(y) * surface.width],
                data + static_cast<std::ptrdiff_t>(y) * stride,
                static_cast<std::size_t>(surface.width) * 4);
  }
  wl_shm_buffer_end_access(shm);
}

// Sent once per window, since surfaceCommit checks the configured flag set here; window() also
// looks at that flag.
void sendFirstConfigure(Surface& surface) {
  surface.configured = true;
  wl_array states;
  wl_array_init(&states);
  *static_cast<std::uint32_t*>(wl_array_add(&states, sizeof(std::uint32_t))) =
      XDG_TOPLEVEL_STATE_ACTIVATED;
  // A size of 0 by 0 leaves the choice of size to the client. The xdg_surface configure below must
  // come last, because it closes the group of events that the client applies together.
  xdg_toplevel_send_configure(surface.xdgToplevel, 0, 0, &states);
  wl_array_release(&states);
  xdg_surface_send_configure(surface.xdgSurface,
                             wl_display_next_serial(surface.compositor->display()));
}

// Attaching only notes a buffer; its content becomes the surface's at the commit.
void surfaceCommit(wl_client*, wl_resource* resource) {
  Surface& surface = surfaceOf(resource);
  ++surface.commits;
  // The flag tells a commit with no new attach, which keeps the present pixels, from one after
  // attaching null, which takes the content away.
  if (surface.bufferAttached) {
    surface.bufferAttached = false;
    // A buffer that is not shared memory gives null here too, and so leaves the surface empty just
    // as an attached null does.
    wl_shm_buffer* shm = surface.pendingBuffer ? wl_shm_buffer_get(surface.pendingBuffer) : nullptr;
    if (shm) {
      keepPixels(surface, shm);
      // The pixels are already copied, so the client may draw into this buffer again at once.
      wl_buffer_send_release(surface.pendingBuffer);
    } else {
      surface.pixels.clear();
      surface.width = surface.height = 0;
    }
    // The client may destroy the buffer after the commit, so the pointer is not kept beyond it.
    surface.pendingBuffer = nullptr;
  }
  // In xdg-shell a client commits its new window without a buffer and waits for a configure before
  // drawing. Without this answer the game would never show its first picture.
  if (surface.xdgToplevel && !surface.configured) sendFirstConfigure(surface);
}

void surfaceAttach(wl_client*, wl_resource* resource, wl_resource* buffer, std::int32_t,
                   std::int32_t) {
  Surface& surface = surfaceOf(resource);
  surface.pendingBuffer = buffer;
  surface.bufferAttached = true;
}

void surfaceFrame(wl_client* client, wl_resource* resource, std::uint32_t id) {
  // A wl_callback has no requests, hence no handlers. It waits in the surface's list until
  // sendFrames answers and destroys it.
  wl_resource* callback = wl_resource_create(client, &wl_callback_interface, 1, id);
  wl_resource_set_implementation(callback, nullptr, nullptr, nullptr);
  surfaceOf(resource).pendingCallbacks.push_back(callback);
}

// libwayland calls straight through the table's function pointers, so a request the client may
// send needs a function even when it has no effect here. One stub serves every request of the same
// signature: ignoreRegion also stands in for set_parent, place_above and set_fullscreen.
void ignoreRect(wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void ignoreRegion(wl_client*, wl_resource*, wl_resource*) {}
void ignoreInt(wl_client*, wl_resource*, std::int32_t) {}
void ignoreSize(wl_client*, wl_resource*, std::int32_t, std::int32_t) {}

// Buffer scale and transform are ignored, so the width, height and pixels kept for a surface are
// in buffer pixels.
const struct wl_surface_interface kSurface = {
    .destroy = destroyResource,
    .attach = surfaceAttach,
    .damage = ignoreRect,
    .frame = surfaceFrame,
    .set_opaque_region = ignoreRegion,
    .set_input_region = ignoreRegion,
    .commit = surfaceCommit,
    .set_buffer_transform = ignoreInt,
    .set_buffer_scale = ignoreInt,
    .damage_buffer = ignoreRect,
    .offset = [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {},
};

// A surface the game destroys is forgotten, its callbacks with it.
void surfaceGone(wl_resource* resource) {
  Surface& surface = surfaceOf(resource);
  auto& all = surface.compositor->surfaces;
  for (auto& other : all) {
    // Subsurfaces of the destroyed surface live on without a parent; a stale pointer here would be
    // compared in titleBar.
    if (other->parent == &surface) other->parent = nullptr;
  }
  // The entry is there because createSurface adds one for each wl_surface. Erasing it frees the
  // Surface, so the reference above must not be used afterwards.
  all.erase(
      std::find_if(all.begin(), all.end(), [&](const auto& s) { return s.get() == &surface; }));
}

// ---- wl_compositor, wl_region, wl_subcompositor, wl_subsurface.

const struct wl_region_interface kRegion = {
    .destroy = destroyResource, .add = ignoreRect, .subtract = ignoreRect};

void createSurface(wl_client* client, wl_resource* resource, std::uint32_t id) {
  Compositor& compositor = compositorOf(resource);
  auto surface = std::make_unique<Surface>();
  surface->compositor = &compositor;
  // The resource holds a raw pointer to the Surface. It stays valid while the vector grows,
  // because the vector moves the unique_ptr and not the object it points to.
  surface->resource = made(client, &wl_surface_interface, wl_resource_get_version(resource), id,
                           &kSurface, surface.get(), surfaceGone);
  compositor.surfaces.push_back(std::move(surface));
}

const struct wl_compositor_interface kCompositor = {
    .create_surface = createSurface,
    .create_region =
        [](wl_client* client, wl_resource*, std::uint32_t id) {
          made(client, &wl_region_interface, 1, id, &kRegion, nullptr);
        },
};

const struct wl_subsurface_interface kSubsurface = {
    .destroy = destroyResource,
    .set_position =
        [](wl_client*, wl_resource* resource, std::int32_t x, std::int32_t y) {
          // The position takes effect at once, without waiting for a commit of the parent.
          if (auto* surface = static_cast<Surface*>(wl_resource_get_user_data(resource))) {
            surface->x = x;
            surface->y = y;
          }
        },
    .place_above = ignoreRegion,
    .place_below = ignoreRegion,
    .set_sync = [](wl_client*, wl_resource*) {},
    .set_desync = [](wl_client*, wl_resource*) {},
};

const struct wl_subcompositor_interface kSubcompositor = {
    .destroy = destroyResource,
    .get_subsurface =
        [](wl_client* client, wl_resource*, std::uint32_t id, wl_resource* surface,
           wl_resource* parent) {
          Surface& child = surfaceOf(surface);
          child.parent = &surfaceOf(parent);
          made(client, &wl_subsurface_interface, 1, id, &kSubsurface, &child);
        },
};

// ---- xdg_wm_base, xdg_surface, xdg_toplevel: requests recorded.

void record(wl_resource* resource, std::string request) {
  // The log keeps the order of arrival. Requests that a touch sets off carry its serial, so a test
  // can compare them with what touchDown returned: a touch with serial 12 that starts a move
  // should appear as "move 12".
  surfaceOf(resource).compositor->requests.push_back(std::move(request));
}

// Maximise, restore and minimise are logged but not acted on: no new configure is sent, so the
// game hears nothing of a changed size or state.
const struct xdg_toplevel_interface kToplevel = {
    .destroy = destroyResource,
    .set_parent = ignoreRegion,
    .set_title = [](wl_client*, wl_resource*, const char*) {},
    .set_app_id = [](wl_client*, wl_resource*, const char*) {},
    .show_window_menu =
        [](wl_client*, wl_resource* resource, wl_resource*, std::uint32_t serial, std::int32_t x,
           std::int32_t y) {
          record(resource, "menu " + std::to_string(serial) + " " + std::to_string(x) + "," +
                               std::to_string(y));
        },
    .move = [](wl_client*, wl_resource* resource, wl_resource*,
               std::uint32_t serial) { record(resource, "move " + std::to_string(serial)); },
    .resize = [](wl_client*, wl_resource* resource, wl_resource*, std::uint32_t serial,
                 std::uint32_t) { record(resource, "resize " + std::to_string(serial)); },
    .set_max_size = ignoreSize,
    .set_min_size = ignoreSize,
    .set_maximized = [](wl_client*, wl_resource* resource) { record(resource, "maximise"); },
    .unset_maximized = [](wl_client*, wl_resource* resource) { record(resource, "restore"); },
    .set_fullscreen = ignoreRegion,
    .unset_fullscreen = [](wl_client*, wl_resource*) {},
    .set_minimized = [](wl_client*, wl_resource* resource) { record(resource, "minimise"); },
};

const struct xdg_surface_interface kXdgSurface = {
    .destroy = destroyResource,
    .get_toplevel =
        [](wl_client* client, wl_resource* resource, std::uint32_t id) {
          Surface& surface = surfaceOf(resource);
          // From here the surface counts as a window, and its next commit brings the first
          // configure.
          surface.xdgToplevel = made(client, &xdg_toplevel_interface,
                                     wl_resource_get_version(resource), id, &kToplevel, &surface);
        },
    .get_popup = [](wl_client*, wl_resource*, std::uint32_t, wl_resource*, wl_resource*) {},
    .set_window_geometry = ignoreRect,
    .ack_configure = [](wl_client*, wl_resource*, std::uint32_t) {},
};

// No ping is sent by this compositor, so pong has nothing to do.
const struct xdg_wm_base_interface kWmBase = {
    .destroy = destroyResource,
    .create_positioner =
        [](wl_client* client, wl_resource* resource, std::uint32_t id) {
          // The game makes no popups; a positioner it made would take no requests.
          wl_resource_create(client, &xdg_positioner_interface, wl_resource_get_version(resource),
                             id);
        },
    .get_xdg_surface =
        [](wl_client* client, wl_resource* resource, std::uint32_t id, wl_resource* surface) {
          Surface& window = surfaceOf(surface);
          window.xdgSurface = made(client, &xdg_surface_interface,
                                   wl_resource_get_version(resource), id, &kXdgSurface, &window);
        },
    .pong = [](wl_client*, wl_resource*, std::uint32_t) {},
};

// ---- wl_seat with a touchscreen and a keyboard.

const struct wl_touch_interface kTouch = {.release = destroyResource};
const struct wl_keyboard_interface kKeyboard = {.release = destroyResource};
const struct wl_pointer_interface kPointer = {
    .set_cursor = [](wl_client*, wl_resource*, std::uint32_t, wl_resource*, std::int32_t,
                     std::int32_t) {},
    .release = destroyResource,
};

void touchGone(wl_resource* resource) { forget(compositorOf(resource).touches_, resource); }
// Both lists must drop the keyboard: tapKey sends to everything in keyboards_, and a stale pointer
// in entered_ could match a later keyboard at the same address, which would then get no enter
// event.
void keyboardGone(wl_resource* resource) {
  forget(compositorOf(resource).keyboards_, resource);
  forget(compositorOf(resource).entered_, resource);
}
void seatGone(wl_resource* resource) { forget(compositorOf(resource).seats_, resource); }

const struct wl_seat_interface kSeat = {
    .get_pointer =
        [](wl_client* client, wl_resource* resource, std::uint32_t id) {
          made(client, &wl_pointer_interface, wl_resource_get_version(resource), id, &kPointer,
               nullptr);
        },
    .get_keyboard =
        [](wl_client* client, wl_resource* resource, std::uint32_t id) {
          Compositor& compositor = compositorOf(resource);
          wl_resource* keyboard =
              made(client, &wl_keyboard_interface, wl_resource_get_version(resource), id,
                   &kKeyboard, &compositor, keyboardGone);
          compositor.keyboards_.push_back(keyboard);
          // Sends the keymap, which the client needs before it can interpret any key; the enter
          // event itself comes from tapKey.
          compositor.sendKeyboardEnter(keyboard);
        },
    .get_touch =
        [](wl_client* client, wl_resource* resource, std::uint32_t id) {
          Compositor& compositor = compositorOf(resource);
          compositor.touches_.push_back(made(client, &wl_touch_interface,
                                             wl_resource_get_version(resource), id, &kTouch,
                                             &compositor, touchGone));
        },
    .release = destroyResource,
};

void bindSeat(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
  auto& compositor = *static_cast<Compositor*>(data);
  wl_resource* seat = made(client, &wl_seat_interface, version, id, &kSeat, &compositor, seatGone);
  compositor.seats_.push_back(seat);
  // The client learns from this event what the seat has and then asks for its touch and keyboard,
  // which is what fills touches_ and keyboards_. No pointer is announced.
  wl_seat_send_capabilities(seat, WL_SEAT_CAPABILITY_TOUCH | WL_SEAT_CAPABILITY_KEYBOARD);
  // An event newer than the version the client bound must not be sent to it.
  if (version >= WL_SEAT_NAME_SINCE_VERSION) wl_seat_send_name(seat, "seat0");
}

// libwayland takes a plain function pointer for binding, so the constructor passes lambdas without
// captures that name the interface and its table and leave the rest to this.
template <typename Implementation>
void bindAs(wl_client* client, void* data, std::uint32_t version, std::uint32_t id,
            const wl_interface* kind, const Implementation* implementation) {
  made(client, kind, version, id, implementation, data);
}

// Compiles the keymap from the system's XKB data and returns it as text, the form in which a
// compositor hands it to clients. It throws where that data yields no keymap.
std::string usKeymap() {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_rule_names names{"evdev", "pc105", "us", "", ""};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) throw std::runtime_error("xkbcommon made no keymap for us");
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  // The text is allocated with malloc for the caller, so it is copied and then released with free.
  std::string kept = text;
  std::free(text);
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  return kept;
}

}  // namespace

Compositor::Compositor(bool withShell) : started_(std::chrono::steady_clock::now()) {
  // An array and not a pointer to a literal, since mkdtemp writes the final name over the X's.
  char folder[] = "/tmp/letrivo-fake-wayland-XXXXXX";
  if (!mkdtemp(folder)) throw std::runtime_error("no runtime folder");
  runtime_ = folder;
  workdir_ = runtime_ + "/game";
  std::filesystem::create_directory(workdir_);
  socket_ = "wayland-fake";
  display_ = wl_display_create();
  // libwayland makes the socket in the XDG_RUNTIME_DIR of the moment.
  const char* before = std::getenv("XDG_RUNTIME_DIR");
  // Copied before setenv, which may invalidate the string getenv returned. After that, before is
  // only tested for null, to tell an unset variable from an empty one.
  std::string kept = before ? before : "";
  setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  int added = wl_display_add_socket(display_, socket_.c_str());
  if (before) {
    setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
  // Checked only after the environment is restored, so a failure does not leave the test process
  // with the changed variable.
  if (added != 0) throw std::runtime_error("no Wayland socket");
  wl_display_init_shm(display_);
  // The version given is the highest a client can bind. At 4, wl_surface.offset, which came with
  // version 5, is not available to it.
  wl_global_create(display_, &wl_compositor_interface, 4, this,
                   [](wl_client* c, void* d, std::uint32_t v, std::uint32_t id) {
                     bindAs(c, d, v, id, &wl_compositor_interface, &kCompositor);
                   });
  wl_global_create(display_, &wl_subcompositor_interface, 1, this,
                   [](wl_client* c, void* d, std::uint32_t v, std::uint32_t id) {
                     bindAs(c, d, v, id, &wl_subcompositor_interface, &kSubcompositor);
                   });
  // Without this global a client can still connect and create surfaces but has no xdg-shell to
  // make a window with.
  if (withShell) {
    wl_global_create(display_, &xdg_wm_base_interface, 4, this,
                     [](wl_client* c, void* d, std::uint32_t v, std::uint32_t id) {
                       bindAs(c, d, v, id, &xdg_wm_base_interface, &kWmBase);
                     });
  }
  keymap_ = usKeymap();
}

Compositor::~Compositor() {
  // A status already collected means the process is gone and its number may belong to another one,
  // so only an uncollected child is killed. The wait keeps it from staying behind as a zombie.
  if (child_ > 0 && status_ < 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  // This runs the destroy functions, which use the surfaces and the seat lists, so it must happen
  // while the members still exist and before the display goes.
  wl_display_destroy_clients(display_);
  wl_display_destroy(display_);
  // The overload with an error code does not throw for a file it cannot remove, as a destructor
  // must not.
  std::error_code ignored;
  std::filesystem::remove_all(runtime_, ignored);
}

// Returns in the test process right after the fork; a failure to start shows later through
// status(), as 126 when the folder cannot be entered and 127 when the program cannot be run. The
// command's first word must be a path, since execv does not search PATH, and a relative one is
// resolved from workdir_.
void Compositor::launch(const std::vector<std::string>& command) {
  child_ = fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ > 0) return;
  // _exit and not exit, here and below, because the child shares copies of the test's exit
  // handlers and unwritten output, which must not run or be written twice.
  if (chdir(workdir_.c_str()) != 0) _exit(126);
  setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  // With these two gone, an inherited X display or a forced video driver cannot draw the game away
  // from this compositor.
  unsetenv("DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  int quiet = open("/dev/null", O_WRONLY);
  if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
  // The name is relative to the folder entered above, which is where errors() reads it.
  int errors = open("errors", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (errors >= 0) dup2(errors, STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

int Compositor::status() {
  // waitpid hands out a child's end once, so the result is kept and returned from then on. Until
  // then the value is negative.
  if (status_ >= 0 || child_ <= 0) return status_;
  int raw = 0;
  if (waitpid(child_, &raw, WNOHANG) == child_) {
    // An exit with 3 gives 3; death by signal 9 gives 137, as in a shell.
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  }
  return status_;
}

std::string Compositor::errors() const {
  std::ifstream file(workdir_ + "/errors");
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Milliseconds since the compositor was made. The protocol leaves the starting point open, so
// clients can use differences only; the 32 bits wrap after about 49 days.
std::uint32_t Compositor::time() const {
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - started_)
                                        .count());
}

// Each surface's frame callbacks are done at a 60 Hz pace.
void Compositor::sendFrames() {
  auto now = std::chrono::steady_clock::now();
  // With calls 5 ms apart, those at 5, 10 and 15 ms after the last round return here and the one
  // at 20 ms sends.
  if (now - lastFrames_ < std::chrono::milliseconds(16)) return;
  lastFrames_ = now;
  for (auto& surface : surfaces) {
    for (wl_resource* callback : surface->pendingCallbacks) {
      wl_callback_send_done(callback, time());
      // A frame callback fires once, and the server destroys it after done; the list is cleared
      // below so that no pointer to it remains.
      wl_resource_destroy(callback);
    }
    surface->pendingCallbacks.clear();
  }
}

void Compositor::pump(int timeoutMs) {
  // Events the test has queued since the last call, such as touches, go out before the wait, or
  // the game could not react to them during it. The second flush sends what the handlers and
  // sendFrames have added.
  wl_display_flush_clients(display_);
  wl_event_loop_dispatch(wl_display_get_event_loop(display_), timeoutMs);
  sendFrames();
  wl_display_flush_clients(display_);
}

// The condition is also tested once at the end, so even a patience of zero gives it one chance.
bool Compositor::waitFor(const std::function<bool()>& ready, std::chrono::milliseconds patience) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (ready()) return true;
    // Once the game has ended there is nothing left to wait for, so the condition is decided now
    // and the patience is not used up.
    if (status() >= 0) return ready();
    pump(5);
  }
  return ready();
}

void Compositor::addSeat() {
  // Clients are told of the new global, so a seat can also appear while the game runs. bindSeat is
  // called for each binding.
  seat_ = wl_global_create(display_, &wl_seat_interface, 7, this, bindSeat);
}

// Removed for the clients first; destroyed with the display, since a
// client may still bind it meanwhile.
void Compositor::removeSeat() {
  // The touches and keyboards a client already has stay in their lists until it releases them.
  if (!seat_) return;
  wl_global_remove(seat_);
  seat_ = nullptr;
}

// The first configured window in order of creation, or null. It can be returned before the game
// has committed a picture.
Surface* Compositor::window() const {
  for (const auto& surface : surfaces) {
    if (surface->xdgToplevel && surface->configured) return surface.get();
  }
  return nullptr;
}

Surface* Compositor::titleBar() const {
  Surface* main = window();
  for (const auto& surface : surfaces) {
    // Recognised by its place alone: a subsurface of the window set 28 units above its top edge.
    if (main && surface->parent == main && surface->y == -28) return surface.get();
  }
  return nullptr;
}

std::uint32_t Compositor::pixel(int x, int y) const {
  Surface* main = window();
  // Values from the picture have their top byte cleared below, so this result cannot be mistaken
  // for a real pixel, not even a black one, which is 0.
  if (!main || x < 0 || y < 0 || x >= main->width || y >= main->height) return 0xff000000;
  return main->pixels[static_cast<std::size_t>(y) * main->width + x] & 0xffffff;
}

// The position is relative to the given surface, which must not be null. The serial is returned
// even when the game has made no touch object and nothing is sent.
std::uint32_t Compositor::touchDown(Surface* on, double x, double y, int id) {
  std::uint32_t serial = wl_display_next_serial(display_);
  for (wl_resource* touch : touches_) {
    wl_touch_send_down(touch, serial, time(), on->resource, id, wl_fixed_from_double(x),
                       wl_fixed_from_double(y));
    // A client may hold touch events back until the frame event that closes their group, so each
    // down, motion and up is followed by one.
    wl_touch_send_frame(touch);
  }
  return serial;
}

void Compositor::touchMotion(double x, double y, int id) {
  // The id must be that of an earlier touchDown; the position is still relative to the surface
  // touched then.
  for (wl_resource* touch : touches_) {
    wl_touch_send_motion(touch, time(), id, wl_fixed_from_double(x), wl_fixed_from_double(y));
    wl_touch_send_frame(touch);
  }
}

void Compositor::touchUp(int id) {
  std::uint32_t serial = wl_display_next_serial(display_);
  for (wl_resource* touch : touches_) {
    wl_touch_send_up(touch, serial, time(), id);
    wl_touch_send_frame(touch);
  }
}

void Compositor::touchCancel() {
  // Cancel names no id: it ends all of the client's current touches and needs no frame event.
  for (wl_resource* touch : touches_) wl_touch_send_cancel(touch);
}

// The keymap at once; the focus once the window is there.
void Compositor::sendKeyboardEnter(wl_resource* keyboard) {
  // Keymaps travel as a file descriptor that the client maps. The size sent includes the
  // terminating zero, which the text format requires.
  int fd = memfd_create("fake-keymap", MFD_CLOEXEC);
  if (fd < 0 ||
      write(fd, keymap_.c_str(), keymap_.size() + 1) != static_cast<ssize_t>(keymap_.size() + 1)) {
    throw std::runtime_error("no keymap file");
  }
  wl_keyboard_send_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                          static_cast<std::uint32_t>(keymap_.size() + 1));
  // libwayland duplicated the descriptor when the event was queued, so this copy can be closed
  // before the flush.
  close(fd);
  if (wl_resource_get_version(keyboard) >= WL_KEYBOARD_REPEAT_INFO_SINCE_VERSION) {
    wl_keyboard_send_repeat_info(keyboard, 0, 0);  // no repeat
  }
}

// Presses and releases a key, given as a Linux input event code such as 28 for Enter. Without a
// window nothing is sent.
void Compositor::tapKey(std::uint32_t key) {
  Surface* main = window();
  if (!main) return;
  for (wl_resource* keyboard : keyboards_) {
    // Keys belong to the surface that has the focus, so each keyboard gets its enter event before
    // its first key, with no keys held and no modifiers set, and not again for later taps.
    if (std::find(entered_.begin(), entered_.end(), keyboard) == entered_.end()) {
      wl_array none;
      wl_array_init(&none);
      wl_keyboard_send_enter(keyboard, wl_display_next_serial(display_), main->resource, &none);
      wl_array_release(&none);
      wl_keyboard_send_modifiers(keyboard, wl_display_next_serial(display_), 0, 0, 0, 0);
      entered_.push_back(keyboard);
    }
    wl_keyboard_send_key(keyboard, wl_display_next_serial(display_), time(), key,
                         WL_KEYBOARD_KEY_STATE_PRESSED);
    wl_keyboard_send_key(keyboard, wl_display_next_serial(display_), time(), key,
                         WL_KEYBOARD_KEY_STATE_RELEASED);
  }
}

}  // namespace fake
