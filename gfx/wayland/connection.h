// The connection to a Wayland compositor and the globals the window needs
// from it. Connecting says why it cannot serve, so that the caller can try
// X11 instead: a compositor without a shell or shared memory gives the
// game no window it could play in. A seat may come later, or go.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_subcompositor;
struct wl_seat;
struct wl_output;
struct wp_viewporter;
struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct wp_fractional_scale_manager_v1;

namespace canvas::detail::wayland {

class Connection;

struct Output {
  Connection* connection = nullptr;
  wl_output* output = nullptr;
  std::uint32_t name = 0;
  int scale = 1;
  int modeWidth = 0, modeHeight = 0;  // the current mode, in device pixels
};

class Connection {
 public:
  // Null, with the reason in why, when there is no compositor to talk to
  // or it lacks what the window needs. unreachable tells a compositor that
  // could not be reached from one that was reached and found wanting.
  static std::unique_ptr<Connection> open(std::string& why, bool& unreachable);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  wl_display* display() const { return display_; }
  wl_compositor* compositor() const { return compositor_; }
  wl_shm* shm() const { return shm_; }
  // Whether the compositor offers a seat now.
  bool hasSeat() const { return !seats_.empty(); }
  // Bound on the first call, so that whoever binds it listens from its
  // first event on: the seat says what it has right after the bind. Null
  // while the compositor offers none.
  wl_seat* seat();
  wl_seat* boundSeat() const { return seat_; }
  xdg_wm_base* shell() const { return shell_; }
  // For the title bar the kit draws: null where the compositor lacks it.
  wl_subcompositor* subcompositor() const { return subcompositor_; }
  // Null where the compositor draws no title bars itself.
  zxdg_decoration_manager_v1* decorations() const { return decorations_; }
  wp_viewporter* viewporter() const { return viewporter_; }
  wp_fractional_scale_manager_v1* fractionalScale() const { return fractionalScale_; }
  const std::vector<std::unique_ptr<Output>>& outputs() const { return outputs_; }
  Output* outputFor(const wl_output* output) const;

  // Called when an output's scale changes or it goes away (after which its
  // Output is gone).
  std::function<void()> outputsChanged;
  std::function<void(wl_output*)> outputRemoved;
  // Called when a seat comes where there was none, and before the bound
  // seat is destroyed because the compositor took it away. The window uses
  // one seat: a second one the compositor offers stands in for the first
  // when that goes.
  std::function<void()> seatAdded;
  std::function<void()> seatRemoved;

 private:
  Connection() = default;
  static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version);
  static void globalRemove(void* data, wl_registry* registry, std::uint32_t name);
  void addOutput(std::uint32_t name, std::uint32_t version);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  void removeSeat(std::uint32_t name);

  struct SeatGlobal {
    std::uint32_t name, version;
  };
  wl_seat* seat_ = nullptr;        // bound from seats_.front()
  std::vector<SeatGlobal> seats_;  // as the compositor offers them
  xdg_wm_base* shell_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  zxdg_decoration_manager_v1* decorations_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wp_fractional_scale_manager_v1* fractionalScale_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
};

// The text libwayland last logged; it logs to stderr unless told otherwise,
// and a game with no display must say so in its own single line.
const std::string& lastLibraryMessage();

}  // namespace canvas::detail::wayland
