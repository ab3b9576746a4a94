#include "gfx/wayland/wayland_backend.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gfx/a11y/poll_seam.h"
#include "gfx/display_fit.h"
#include "gfx/paced_window.h"
#include "gfx/placement.h"
#include "gfx/termination.h"
#include "gfx/wayland/connection.h"
#include "gfx/wayland/frame_surfaces.h"
#include "gfx/wayland/portal_settings.h"
#include "gfx/wayland/seat.h"
#include "gfx/wayland/shm_buffers.h"
#include "gfx/wayland/surface_scale.h"
#include "gfx/wayland/title_access.h"
#include "gfx/wayland/toplevel.h"
#include "gfx/wayland/window_frame.h"
#include "gfx/wayland/window_pixels.h"

namespace canvas::detail {
namespace {

using wayland::Connection;
// How long a frame may wait for the compositor's go-ahead while it keeps
// giving it; a hidden window gets none, and is then paced by the clock.
constexpr auto kFrameCallbackPatience = std::chrono::milliseconds(100);
// How long a frame waits for a release while the compositor holds both
// buffers, before it makes a third. A compositor short of CPU can take
// some 150 ms to let go of the first frame's buffer (Weston 14 on two busy
// cores); a third made meanwhile costs a whole buffer for the rest of the
// burst and shows nothing sooner, since the compositor is not repainting.
constexpr auto kThirdBufferPatience = std::chrono::milliseconds(200);
// How long the opening window waits for the desktop's settings, so that
// its first picture shows the desktop's title bar; a portal that answers
// later (one started by this very call) changes the bar as it answers.
constexpr auto kSettingsPatience = std::chrono::milliseconds(250);
// How long a picture that only input changes stays still before the
// buffer it does not show goes: a whole picture's worth of memory at a
// large scale. The next frame makes one again, which takes a few ms.
constexpr auto kStillBeforeOneBuffer = std::chrono::seconds(1);

// A libwayland display stays unusable after a fatal error, so there is nothing to return to.
[[noreturn]] void connectionLost() {
  std::fprintf(stderr, "Letrivo: the connection to the Wayland display was lost\n");
  std::exit(1);
}

class WaylandBackend : public PacedWindow {
 public:
  explicit WaylandBackend(std::unique_ptr<Connection> connection)
      : connection_(std::move(connection)), display_(connection_->display()) {}
  ~WaylandBackend() override;
  void open(const std::string& title, int width, int height) override;
  double scale() const override { return placement_.scale; }
  void attach(const std::uint32_t* pixels, int width, int height) override;
  bool keepsPicture() const override { return true; }
  Rect drawFrame(Rect region) override;
  void pump(InputQueue& queue) override;
  void idle(InputQueue& queue) override;

 protected:
  bool showFrame(const std::uint32_t* pixels, Rect changed) override;
  void holdFrame(Clock::time_point shownAt, InputQueue& queue) override;
  void waitUntil(Clock::time_point deadline, InputQueue& queue) override {
    wait(deadline, queue, false);
  }

 private:
  void configure(const wayland::ToplevelState& state);
  void showAgain();
  void takeSeat();
  void openingSize(int& width, int& height, int title);
  void refit();
  void scaleChanged();
  void publishTitle();
  void showWhole();
  bool draw(Rect damage, bool whole);
  bool showUnshown(bool waitForBuffer);
  wayland::ShmBuffer* paintUnshown(Rect& changed);
  void commit(wayland::ShmBuffer& buffer, Rect changed);
  void commitSurface() {
    wl_surface_commit(surface_);
    ++commits_;
  }
  // One poll of the connection and the signal pipe for at most timeoutMs
  // (-1: no limit), then the events that came; false when it timed out.
  bool dispatch(int timeoutMs);
  void wait(Clock::time_point deadline, InputQueue& queue, bool untilFrame);
  void collect(InputQueue& queue);
  int stillWaitMs(int idleWaitMs) const;
  Point unitsAt(double surfaceX, double surfaceY) const;

  std::unique_ptr<Connection> connection_;
  wl_display* display_;
  wl_surface* surface_ = nullptr;
  std::unique_ptr<wayland::Toplevel> toplevel_;
  std::unique_ptr<wayland::FrameSurfaces> frameSurfaces_;
  std::unique_ptr<wayland::WindowFrame> frame_;
  wayland::ToplevelState state_;
  int titleHeight_ = -1;  // the kit's title bar's, once configured
  unsigned commits_ = 0;  // of the window's surface, so far
  std::unique_ptr<wayland::SurfaceScale> surfaceScale_;
  std::unique_ptr<wayland::ShmBuffers> buffers_;
  std::unique_ptr<wayland::Seat> seat_;
  std::unique_ptr<wayland::PortalSettings> settings_;
  int terminationFd_ = -1;

  int unitsWide_ = 0, unitsHigh_ = 0;
  int width_ = 0, height_ = 0;              // the window, in surface coordinates
  int bufferWidth_ = 0, bufferHeight_ = 0;  // and in device pixels
  // The size the window chose while floating, kept for a configure that
  // leaves the size to it (the restore after a maximise).
  int floatingWidth_ = 0, floatingHeight_ = 0;
  bool configured_ = false;
  wl_callback* scaleSync_ = nullptr;  // a scale change waits for its configure
  Placement placement_;
  bool attached_ = false;  // the kit paints the picture into the buffers
  int pictureWidth_ = 0, pictureHeight_ = 0;

  wl_callback* frameCallback_ = nullptr;
  bool callbacksFlowing_ = true;
  // What the compositor was not given yet, in buffer pixels: a frame that
  // found every buffer held leaves its part here for the next one.
  Rect unshown_;
  bool unshownWhole_ = false;
  // The frame painted into a buffer and not sent yet, with what it changed:
  // sent as it is unless anything else comes to be drawn first.
  wayland::ShmBuffer* prepared_ = nullptr;
  Rect preparedChanged_;
  bool drawing_ = false;
  Clock::time_point lastCommit_;  // of a buffer
  bool spareKept_ = true;         // the buffer not shown stands since that commit
  InputQueue arrived_;            // what the seat emitted since the last collect
};

WaylandBackend::~WaylandBackend() {
  connection_->seatAdded = nullptr;
  connection_->seatRemoved = nullptr;
  seat_.reset();
  settings_.reset();
  if (frameCallback_) wl_callback_destroy(frameCallback_);
  if (scaleSync_) wl_callback_destroy(scaleSync_);
  frame_.reset();
  frameSurfaces_.reset();
  toplevel_.reset();
  surfaceScale_.reset();
  buffers_.reset();
  if (surface_) wl_surface_destroy(surface_);
}

void WaylandBackend::open(const std::string& title, int width, int height) {
  unitsWide_ = width;
  unitsHigh_ = height;
  terminationFd_ = terminationFd();
  // Asked first, so that the portal answers while the window opens.
  auto asked = Clock::now();
  settings_ = std::make_unique<wayland::PortalSettings>([this](const wayland::DesktopSettings& s) {
    if (!frame_) return;
    frame_->followDesktop(s);
    publishTitle();
  });
  surface_ = wl_compositor_create_surface(connection_->compositor());
  surfaceScale_ =
      std::make_unique<wayland::SurfaceScale>(*connection_, surface_, [this] { scaleChanged(); });
  connection_->outputsChanged = [this] { surfaceScale_->outputsChanged(); };
  connection_->outputRemoved = [this](wl_output* output) { surfaceScale_->outputGone(output); };
  buffers_ = std::make_unique<wayland::ShmBuffers>(connection_->shm());
  toplevel_ = std::make_unique<wayland::Toplevel>(
      *connection_, surface_, [this](const wayland::ToplevelState& state) { configure(state); },
      [] { std::exit(0); });
  toplevel_->setTitle(title);
  toplevel_->setAppId(LETRIVO_APP_ID);
  frameSurfaces_ = std::make_unique<wayland::FrameSurfaces>(
      *connection_, surface_, *toplevel_, [this] { commitSurface(); }, [] { std::exit(0); });
  frame_ = std::make_unique<wayland::WindowFrame>(*frameSurfaces_, title);
  frame_->followDesktop(settings_->settings());
  // A compositor may offer no seat yet (a remote session before its
  // client connects, a machine with no input device): the window opens all
  // the same, and takes input from the seat when one comes.
  connection_->seatAdded = [this] { takeSeat(); };
  connection_->seatRemoved = [this] { seat_.reset(); };
  if (connection_->hasSeat()) takeSeat();
  // The first commit, with no buffer, asks for the first configure.
  wl_surface_commit(surface_);
  while (!configured_) dispatch(-1);
  for (auto until = asked + kSettingsPatience; !settings_->answered() && Clock::now() < until;) {
    dispatch(static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count()));
  }
  if (seat_) seat_->setCursorScale(static_cast<int>(std::ceil(surfaceScale_->scale())));
}

// What a seat that goes takes with it (a held drag among them) goes with
// its Seat, which lets go of it all first.
void WaylandBackend::takeSeat() {
  wayland::Seat::Context context;
  context.compositor = connection_->compositor();
  context.shm = connection_->shm();
  context.window = surface_;
  context.frame = frame_.get();
  context.toUnits = [this](double x, double y) { return unitsAt(x, y); };
  context.emit = [this](const XEvent& event) { arrived_.push(event); };
  context.strokes = [this](const KeyStroke& stroke) { arrived_.pushKey(stroke); };
  arrived_.relayKeys();
  seat_ = std::make_unique<wayland::Seat>(connection_->seat(), std::move(context));
  seat_->setActive(state_.active);
  if (configured_) seat_->setCursorScale(static_cast<int>(std::ceil(surfaceScale_->scale())));
}

// The compositor leaves the size to the window: the size that fits the
// room the desktop gives windows, or else the output, in its logical
// pixels (Wayland scales the window itself), with the title bar.
void WaylandBackend::openingSize(int& width, int& height, int title) {
  int usableWidth = toplevel_->boundsWidth(), usableHeight = toplevel_->boundsHeight();
  if ((usableWidth <= 0 || usableHeight <= 0) && !connection_->outputs().empty()) {
    const wayland::Output& output = *connection_->outputs().front();
    usableWidth = output.modeWidth / output.scale;
    usableHeight = output.modeHeight / output.scale;
  }
  if (usableHeight > 0) usableHeight = std::max(1, usableHeight - title);
  WindowFit fit = fitWindow(unitsWide_, unitsHigh_, 1, usableWidth, usableHeight);
  width = fit.width;
  height = fit.height;
}

void WaylandBackend::configure(const wayland::ToplevelState& state) {
  bool floating = state.floating();
  if (seat_) seat_->setActive(state.active);
  int title = frame_->titleHeight(state);
  const WindowFit least = fitWindow(unitsWide_, unitsHigh_, 1, 0, 0);
  // The configure's size is the window's, its title bar counted.
  int width = state.width, height = state.height - title;
  bool ownChoice = state.width <= 0 || state.height <= 0;
  if (ownChoice || (!floating && height <= 0)) {
    // The size is the window's own choice: a floating window takes the one
    // it had while floating, not the maximised one it leaves.
    width = floating ? floatingWidth_ : width_;
    height = floating ? floatingHeight_ : height_;
    if (width <= 0 || height <= 0) openingSize(width, height, title);
  }
  if (floating) {
    // An interactive resize may ask for less than the minimum (Weston goes
    // down to 1x1); the window keeps its minimum, as GTK's do. Maximised,
    // tiled or fullscreen, the compositor's size stands.
    width = std::max(width, least.minWidth);
    height = std::max(height, least.minHeight);
    floatingWidth_ = width;
    floatingHeight_ = height;
  }
  if (title != titleHeight_) {
    toplevel_->setMinSize(least.minWidth, least.minHeight + title);
    titleHeight_ = title;
  }
  toplevel_->setGeometry(0, -title, width, height + title);
  bool changed = !configured_ || state != state_;
  state_ = state;
  width_ = width;
  height_ = height;
  configured_ = true;
  // The configure is taken in by the next commit, which a window that
  // draws nothing new makes all the same.
  unsigned before = commits_;
  refit();
  if (commits_ != before) return;
  if (changed) {
    showAgain();
  } else {
    commitSurface();
  }
}

// A commit that takes in a new state carries the picture again: Weston 10
// sends the next "activated" only after a commit with a buffer, so a bare
// one would leave the title bar showing the window inactive while it has
// the keyboard.
void WaylandBackend::showAgain() {
  wayland::ShmBuffer* shown = buffers_->shownLast();
  if (!shown || shown->width != bufferWidth_ || shown->height != bufferHeight_ || prepared_) {
    commitSurface();
    return;
  }
  wl_surface_attach(surface_, shown->buffer, 0, 0);
  commitSurface();
  buffers_->submitted(*shown, {}, false);
}

// The compositor's configure for the new scale, where the change resizes
// the window (a tile on an output of the new scale), mostly follows the
// scale: the window waits a round trip for it, so that no buffer is made
// at the old size times the new scale, which can take gigabytes.
void WaylandBackend::scaleChanged() {
  if (!configured_ || scaleSync_) return;
  static const wl_callback_listener listener = {
      .done =
          [](void* data, wl_callback* callback, std::uint32_t) {
            auto* self = static_cast<WaylandBackend*>(data);
            wl_callback_destroy(callback);
            self->scaleSync_ = nullptr;
            self->refit();
          },
  };
  scaleSync_ = wl_display_sync(display_);
  wl_callback_add_listener(scaleSync_, &listener, this);
}

// A new size of the window or of its pixels: the picture is placed again,
// and drawn again when its scale changes, which attaches the new picture.
void WaylandBackend::refit() {
  if (!configured_) return;
  int bufferWidth = 0, bufferHeight = 0;
  surfaceScale_->bufferSize(width_, height_, bufferWidth, bufferHeight);
  Placement fitted = fitPicture(bufferWidth, bufferHeight, unitsWide_, unitsHigh_);
  bool resized = bufferWidth != bufferWidth_ || bufferHeight != bufferHeight_;
  int wholeScale = static_cast<int>(std::ceil(surfaceScale_->scale()));
  if (seat_) seat_->setCursorScale(wholeScale);
  frame_->layout(state_, width_, height_, surfaceScale_->scale());
  if (!resized && fitted == placement_) {
    publishTitle();
    return;
  }
  bufferWidth_ = bufferWidth;
  bufferHeight_ = bufferHeight;
  bool newScale = fitted.scale != placement_.scale;
  placement_ = fitted;
  publishTitle();
  if (newScale && rescaled && attached_) {
    if (buffers_->standing(bufferWidth, bufferHeight) == 0)
      buffers_->makeAhead(bufferWidth, bufferHeight);
    rescaled(fitted.scale);
  } else {
    showWhole();
  }
}

// The bar's buttons, above the picture, in the picture's units.
void WaylandBackend::publishTitle() {
  double perX = width_ > 0 ? static_cast<double>(bufferWidth_) / width_ : 1;
  double perY = height_ > 0 ? static_cast<double>(bufferHeight_) / height_ : 1;
  wayland::publishTitleButtons(
      *frame_, state_.maximized, [&](double x, double y, double w, double h) {
        const Placement& at = placement_;
        return a11y::Box{(x * perX - at.x) / at.scale, (y * perY - at.y) / at.scale,
                         w * perX / at.scale, h * perY / at.scale};
      });
}

Point WaylandBackend::unitsAt(double surfaceX, double surfaceY) const {
  // Surface coordinates become buffer pixels first: in a window 800 wide with a 1200 pixel buffer,
  // x = 100 becomes 150. The placement then takes that to the game's units.
  double perX = width_ > 0 ? static_cast<double>(bufferWidth_) / width_ : 1;
  double perY = height_ > 0 ? static_cast<double>(bufferHeight_) / height_ : 1;
  return toUnits(placement_, surfaceX * perX, surfaceY * perY);
}

void WaylandBackend::attach(const std::uint32_t*, int width, int height) {
  attached_ = true;
  pictureWidth_ = width;
  pictureHeight_ = height;
  showWhole();
}

void WaylandBackend::showWhole() {
  if (attached_ && configured_) draw({}, true);
}

// A frame that finds every buffer held is not lost: its part stays unshown
// and goes with the next frame, or as soon as a buffer is released.
bool WaylandBackend::draw(Rect damage, bool whole) {
  unshown_ = unshown_.unite(damage);
  unshownWhole_ = unshownWhole_ || whole;
  prepared_ = nullptr;
  // Drawn from within the wait for a buffer (a configure, a new scale): the
  // frame being drawn takes it in.
  if (drawing_) return false;
  drawing_ = true;
  bool shown = showUnshown(true);
  drawing_ = false;
  return shown;
}

// While the compositor holds every buffer, its releases are waited for, for
// a second at most when asked to, as long as it answers at all.
bool WaylandBackend::showUnshown(bool waitForBuffer) {
  auto giveUp = Clock::now() + std::chrono::seconds(1);
  auto thirdBuffer = Clock::now() + kThirdBufferPatience;
  for (;;) {
    if (prepared_) {
      commit(*prepared_, preparedChanged_);
      return true;
    }
    if (bufferWidth_ <= 0 || bufferHeight_ <= 0 || !attached_) return false;
    if (!unshownWhole_ && unshown_.empty()) return true;
    if (!buffers_->anyFree(bufferWidth_, bufferHeight_) &&
        buffers_->standing(bufferWidth_, bufferHeight_) >= 2) {
      // Shown from the release that frees one, unless the frame waits.
      if (!waitForBuffer) return false;
      auto left = std::chrono::ceil<std::chrono::milliseconds>(thirdBuffer - Clock::now()).count();
      if (left > 0) {
        dispatch(static_cast<int>(left));
        continue;
      }
      dispatch(0);  // a release already sent spares making a third buffer
    }
    Rect changed;
    if (auto* buffer = paintUnshown(changed)) {
      if (!changed.empty() || unshownWhole_) commit(*buffer, changed);
      unshown_ = {};
      return true;
    }
    if (!waitForBuffer || Clock::now() >= giveUp) return false;
    dispatch(static_cast<int>(kFrame.count() / 1000));
  }
}

// A free buffer with what is unshown painted into it; what that changed
// from the screen, in buffer pixels.
wayland::ShmBuffer* WaylandBackend::paintUnshown(Rect& changed) {
  wayland::PictureSource picture{paint, pictureWidth_, pictureHeight_};
  return buffers_->ready(picture, placement_, bufferWidth_, bufferHeight_, unshown_, unshownWhole_,
                         changed);
}

// Painted into a buffer at once, so that what did not change is known
// before the frame is shown, and sent with the frame unless a configure or
// a release comes to draw first.
Rect WaylandBackend::drawFrame(Rect region) {
  unshown_ = unshown_.unite(wayland::inBuffer(region, placement_));
  prepared_ = nullptr;
  if (drawing_ || bufferWidth_ <= 0 || bufferHeight_ <= 0 || !attached_) return region;
  // Every buffer held: painted when the frame is shown, after the releases
  // that came by then.
  if (!buffers_->anyFree(bufferWidth_, bufferHeight_)) return region;
  Rect changed;
  auto* buffer = paintUnshown(changed);
  if (!buffer) return region;  // painted when a buffer comes
  if (!unshownWhole_ && changed.empty()) {
    unshown_ = {};
    return {};
  }
  prepared_ = buffer;
  preparedChanged_ = changed;
  if (unshownWhole_) return {0, 0, pictureWidth_, pictureHeight_};
  return {changed.x - placement_.x, changed.y - placement_.y, changed.w, changed.h};
}

void WaylandBackend::commit(wayland::ShmBuffer& buffer, Rect changed) {
  Rect damage = unshownWhole_ ? Rect{0, 0, bufferWidth_, bufferHeight_} : changed;
  surfaceScale_->apply(width_, height_);
  wl_surface_attach(surface_, buffer.buffer, 0, 0);
  wl_surface_damage_buffer(surface_, damage.x, damage.y, damage.w, damage.h);
  if (!frameCallback_) {
    static const wl_callback_listener listener = {
        .done =
            [](void* data, wl_callback* callback, std::uint32_t) {
              auto* self = static_cast<WaylandBackend*>(data);
              wl_callback_destroy(callback);
              if (self->frameCallback_ == callback) self->frameCallback_ = nullptr;
              self->callbacksFlowing_ = true;
            },
    };
    frameCallback_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frameCallback_, &listener, this);
  }
  commitSurface();
  lastCommit_ = Clock::now();
  spareKept_ = true;
  buffers_->submitted(buffer, damage, unshownWhole_);
  unshown_ = {};
  unshownWhole_ = false;
  prepared_ = nullptr;
}

// The frame was painted by drawFrame: sent as prepared, or painted again.
bool WaylandBackend::showFrame(const std::uint32_t*, Rect) {
  if (drawing_) return false;
  drawing_ = true;
  bool shown = showUnshown(true);
  drawing_ = false;
  return shown;
}

void WaylandBackend::holdFrame(Clock::time_point shownAt, InputQueue& queue) {
  // Held until the compositor asks for the next frame, which it does once
  // this one is on its way to the screen; input keeps queueing meanwhile.
  auto patience = callbacksFlowing_
                      ? std::chrono::duration_cast<Clock::duration>(kFrameCallbackPatience)
                      : std::chrono::duration_cast<Clock::duration>(kFrame);
  wait(shownAt + patience, queue, true);
  if (frameCallback_) callbacksFlowing_ = false;
}

bool WaylandBackend::dispatch(int timeoutMs) {
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) connectionLost();
  }
  // A full socket is written on as the compositor reads it.
  bool unsent = false;
  if (wl_display_flush(display_) < 0) {
    if (errno != EAGAIN) {
      wl_display_cancel_read(display_);
      connectionLost();
    }
    unsent = true;
  }
  if (auto repeat = seat_ ? seat_->nextRepeat() : std::nullopt) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*repeat - Clock::now()).count();
    int untilRepeat = static_cast<int>(std::max<long long>(0, left));
    if (timeoutMs < 0 || untilRepeat < timeoutMs) timeoutMs = untilRepeat;
  }
  // The window's one poll: the display, the signal pipe (a descriptor of -1,
  // no pipe, is one that poll passes over), the desktop's settings, then
  // the accessibility bus's sources where one is connected.
  std::vector<pollfd> watched = {
      {wl_display_get_fd(display_), static_cast<short>(POLLIN | (unsent ? POLLOUT : 0)), 0},
      {terminationFd_, POLLIN, 0},
      settings_ ? settings_->pollEntry() : pollfd{-1, 0, 0},
  };
  a11y::addBusToPoll(watched, timeoutMs);
  int ready = poll(watched.data(), watched.size(), timeoutMs);
  a11y::serveBus(watched);
  if (ready > 0 && (watched[1].revents & POLLIN)) std::exit(0);
  if (ready > 0 && settings_) settings_->serve(watched[2].revents);
  if (ready > 0 && (watched[0].revents & (POLLIN | POLLERR | POLLHUP))) {
    if (wl_display_read_events(display_) < 0) connectionLost();
  } else {
    wl_display_cancel_read(display_);
  }
  if (wl_display_dispatch_pending(display_) < 0) connectionLost();
  // A buffer released after a frame found none takes what that frame missed.
  if (!drawing_ && !prepared_ && (unshownWhole_ || !unshown_.empty())) {
    drawing_ = true;
    showUnshown(false);
    drawing_ = false;
  }
  if (seat_) {
    auto now = Clock::now();
    if (auto repeat = seat_->nextRepeat(); repeat && *repeat <= now) seat_->repeat(now);
  }
  return ready != 0;
}

void WaylandBackend::collect(InputQueue& queue) { arrived_.moveInto(queue); }

void WaylandBackend::wait(Clock::time_point deadline, InputQueue& queue, bool untilFrame) {
  for (;;) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || (untilFrame && !frameCallback_)) break;
    dispatch(static_cast<int>(left));
  }
  collect(queue);
}

void WaylandBackend::pump(InputQueue& queue) {
  // A timeout of 0 takes what is already there without blocking.
  dispatch(0);
  collect(queue);
}

// How long the idle poll waits while the spare buffer stands: until the
// picture has been still long enough, where nothing but input changes it.
int WaylandBackend::stillWaitMs(int idleWaitMs) const {
  if (idleWaitMs != IdleDeadline::kUntilInput || !spareKept_) return idleWaitMs;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(lastCommit_ + kStillBeforeOneBuffer -
                                                           Clock::now())
                  .count();
  return static_cast<int>(std::max<long long>(0, left));
}

// Events that are not input (configures, frame callbacks, a bare pointer's
// moves) are handled within the wait, which goes on. A still picture keeps
// one buffer: one wakeup, a second after the last frame.
void WaylandBackend::idle(InputQueue& queue) {
  buffers_->keepAtMost(2);
  for (;;) {
    int timeout = idleWaitMs();
    if (timeout == 0) return;
    int wait = stillWaitMs(timeout);
    bool woken = wait == 0 || dispatch(wait);
    collect(queue);
    if (!queue.empty()) return;
    if (wait != timeout && Clock::now() >= lastCommit_ + kStillBeforeOneBuffer) {
      buffers_->keepAtMost(1);
      spareKept_ = false;
      continue;
    }
    if (!woken) return;
  }
}

}  // namespace

// Only connects; the window comes with open. On failure the result is null, and why and
// unreachable are left to Connection::open to fill.
std::unique_ptr<Backend> makeWaylandBackend(std::string& why, bool& unreachable) {
  auto connection = Connection::open(why, unreachable);
  if (!connection) return nullptr;
  return std::make_unique<WaylandBackend>(std::move(connection));
}

}  // namespace canvas::detail
