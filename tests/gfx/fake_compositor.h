// A compositor just big enough to run the real game against, built on
// libwayland-server: wl_compositor, wl_subcompositor, wl_shm, xdg_wm_base
// and, when asked, a seat with touch and a keyboard. It keeps the pixels
// each surface last committed, records what the game asks of the shell,
// and sends touch and keys on the test's word. No output, no viewporter
// and no decoration manager: the game draws its own title bar, without a
// resize margin.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct wl_client;
struct wl_display;
struct wl_global;
struct wl_resource;

namespace fake {

class Compositor;

struct Surface {
  Compositor* compositor = nullptr;
  wl_resource* resource = nullptr;
  wl_resource* xdgSurface = nullptr;
  wl_resource* xdgToplevel = nullptr;
  wl_resource* pendingBuffer = nullptr;
  bool bufferAttached = false;
  std::vector<wl_resource*> pendingCallbacks;
  // What the last commit showed, 0xAARRGGBB, or nothing.
  std::vector<std::uint32_t> pixels;
  int width = 0, height = 0, commits = 0;
  // A subsurface's place on its parent.
  Surface* parent = nullptr;
  int x = 0, y = 0;
  bool configured = false;
};

class Compositor {
 public:
  // The socket is made in a runtime folder of its own. Without a shell the
  // compositor is one that no window can be opened on.
  explicit Compositor(bool withShell = true);
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  const std::string& runtimeDir() const { return runtime_; }
  const std::string& socket() const { return socket_; }

  // Runs the game (or any program, with its arguments) with this
  // compositor as its display and no X server, in a folder of its own.
  void launch(const std::vector<std::string>& command);
  void launch(const std::string& game) { launch(std::vector<std::string>{game}); }
  // The game's exit status once it has ended, -1 while it runs; what it
  // wrote on stderr so far.
  int status();
  std::string errors() const;
  // Dispatches until ready() or the deadline: false on the deadline, or
  // once the game has ended without ready() true.
  bool waitFor(const std::function<bool()>& ready, std::chrono::milliseconds patience);

  // A seat with a touchscreen and a keyboard, announced now; and taken away.
  void addSeat();
  void removeSeat();
  bool seatBound() const { return !seats_.empty(); }
  bool touchBound() const { return !touches_.empty(); }

  // The game's own surface, once it is a configured toplevel; the title bar
  // is its subsurface above it, at -28.
  Surface* window() const;
  Surface* titleBar() const;
  // The pixel the game's surface showed last at (x, y), 0xRRGGBB.
  std::uint32_t pixel(int x, int y) const;

  // Touch point 0 (or id), on a surface in its coordinates; the serial sent.
  std::uint32_t touchDown(Surface* on, double x, double y, int id = 0);
  void touchMotion(double x, double y, int id = 0);
  void touchUp(int id = 0);
  void touchCancel();
  // An evdev key pressed and let go, the keyboard's focus on the window.
  void tapKey(std::uint32_t key);

  // What the game asked of the shell, in order: "move <serial>",
  // "maximise", "minimise", "menu <serial> <x>,<y>", "resize <serial>".
  std::vector<std::string> requests;

  // The protocol's handlers reach the compositor through these.
  wl_display* display() const { return display_; }
  std::vector<std::unique_ptr<Surface>> surfaces;
  std::vector<wl_resource*> seats_, touches_, keyboards_, entered_;
  std::string keymap_;
  std::uint32_t time() const;
  void sendKeyboardEnter(wl_resource* keyboard);

 private:
  void pump(int timeoutMs);
  void sendFrames();

  wl_display* display_ = nullptr;
  wl_global* seat_ = nullptr;
  std::string runtime_, socket_, workdir_;
  pid_t child_ = -1;
  int status_ = -1;
  std::chrono::steady_clock::time_point lastFrames_{}, started_{};
};

}  // namespace fake
