#include "gfx/wayland/seat.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>
#include <vector>

#include "gfx/wayland/cursor.h"
#include "gfx/wayland/keyboard.h"
#include "gfx/wayland/pointer.h"
#include "gfx/wayland/touch.h"

namespace canvas::detail::wayland {
namespace {

// A device bound at a version that has a release request is released, so
// the compositor lets go of it too; an older one can only be destroyed.
template <typename Device, void (*release)(Device*), std::uint32_t releaseSince>
struct DeviceFree {
  void operator()(Device* device) const {
    auto* proxy = reinterpret_cast<wl_proxy*>(device);
    if (wl_proxy_get_version(proxy) >= releaseSince) {
      release(device);
    } else {
      wl_proxy_destroy(proxy);
    }
  }
};
using PointerFree = DeviceFree<wl_pointer, wl_pointer_release, WL_POINTER_RELEASE_SINCE_VERSION>;
using KeyboardFree =
    DeviceFree<wl_keyboard, wl_keyboard_release, WL_KEYBOARD_RELEASE_SINCE_VERSION>;
using TouchFree = DeviceFree<wl_touch, wl_touch_release, WL_TOUCH_RELEASE_SINCE_VERSION>;

enum class Change { kNone, kGained, kLost };

// Binds a device the seat has gained, or lets go of one it has lost.
template <typename Device, typename Free, typename Listener>
Change follow(bool present, std::unique_ptr<Device, Free>& device, wl_seat* seat,
              Device* (*bind)(wl_seat*), int (*listen)(Device*, const Listener*, void*),
              const Listener& listener, void* data) {
  if (present && !device) {
    device.reset(bind(seat));
    listen(device.get(), &listener, data);
    return Change::kGained;
  }
  if (!present && device) {
    device.reset();
    return Change::kLost;
  }
  return Change::kNone;
}

// The key state a compositor sends for a key it repeats itself, from
// wl_keyboard version 10 on.
constexpr std::uint32_t kKeyRepeated = 2;

// The keymap's text, which the compositor may or may not end with a NUL.
// The compositor may share one mapping among its clients: it is mapped
// private and read only.
void readKeymap(Keyboard& keys, std::uint32_t format, int fd, std::uint32_t size) {
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0) {
    keys.dropKeymap();
    return;
  }
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) {
    keys.dropKeymap();
    return;
  }
  const char* text = static_cast<const char*>(map);
  keys.setKeymap(std::string_view(text, strnlen(text, size)));
  munmap(map, size);
}

}  // namespace

struct Seat::Impl {
  Impl(wl_seat* bound, Context given)
      : context(std::move(given)),
        seat(bound),
        pointerInput(context.toUnits, context.emit),
        touchInput(context.window, context.frame, context.toUnits, context.emit),
        keys(composeLocaleFromEnvironment(), context.emit, context.strokes),
        cursor(context.compositor, context.shm) {}

  // The seat outlives this, and a listener cannot be taken off: its events
  // from now on find no data and are dropped. What its devices held is let
  // go of, as when they go.
  ~Impl() {
    wl_seat_set_user_data(seat, nullptr);
    capabilities(0);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  void capabilities(std::uint32_t caps);

  static Impl& of(void* data) { return *static_cast<Impl*>(data); }

  static void pointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial,
                           wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
    Impl& seat = of(data);
    seat.pointerOnWindow = surface && surface == seat.context.window;
    seat.pointerSerial = serial;
    seat.pointerInput.enter(seat.pointerOnWindow, wl_fixed_to_double(x), wl_fixed_to_double(y));
    FramePointer* frame = seat.context.frame;
    seat.frameSurface = frame && surface && frame->owns(surface) ? surface : nullptr;
    seat.frameCursor = nullptr;
    if (seat.pointerOnWindow) seat.cursor.show(pointer, serial);
    if (seat.frameSurface) seat.onFrame(wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
  static void pointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
    Impl& seat = of(data);
    seat.pointerOnWindow = false;
    seat.pointerInput.leave();
    if (seat.frameSurface) seat.context.frame->pointerLeft();
    seat.frameSurface = nullptr;
  }
  static void pointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    Impl& seat = of(data);
    seat.pointerInput.motion(wl_fixed_to_double(x), wl_fixed_to_double(y));
    if (seat.frameSurface) seat.onFrame(wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
  static void pointerButton(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t time,
                            std::uint32_t button, std::uint32_t state) {
    Impl& seat = of(data);
    bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
    seat.pointerInput.button(button, pressed);
    if (seat.frameSurface) seat.context.frame->button(button, pressed, serial, time);
  }
  // The frame says which image the pointer takes there; it is set anew
  // only when that changes.
  void onFrame(double x, double y) {
    const char* image = context.frame->pointerAt(frameSurface, x, y);
    if (image == frameCursor || !pointer) return;
    frameCursor = image;
    cursor.show(pointer.get(), pointerSerial, image);
  }

  static void keyboardKeymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                             std::uint32_t size) {
    readKeymap(of(data).keys, format, fd, size);
    close(fd);
  }
  static void keyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface*, wl_array* keys) {
    Impl& seat = of(data);
    const auto* codes = static_cast<const std::uint32_t*>(keys->data);
    std::vector<std::uint32_t> held(codes, codes + keys->size / sizeof *codes);
    seat.keys.enter(std::move(held), seat.keyboardCameHere && seat.active, Clock::now());
    seat.keyboardCameHere = false;
  }
  static void keyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
    of(data).keys.leave();
  }
  static void keyboardKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                          std::uint32_t state) {
    Keyboard& keys = of(data).keys;
    if (state == kKeyRepeated) {
      keys.keyRepeated(key);
    } else {
      keys.key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED, Clock::now());
    }
  }
  static void keyboardModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                                std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
    of(data).keys.modifiers(depressed, latched, locked, group);
  }
  static void keyboardRepeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
    of(data).keys.setRepeat(rate, delay);
  }

  static void touchDown(void* data, wl_touch*, std::uint32_t serial, std::uint32_t time,
                        wl_surface* surface, std::int32_t id, wl_fixed_t x, wl_fixed_t y) {
    of(data).touchInput.down(id, surface, wl_fixed_to_double(x), wl_fixed_to_double(y), serial,
                             time);
  }
  static void touchUp(void* data, wl_touch*, std::uint32_t, std::uint32_t time, std::int32_t id) {
    of(data).touchInput.up(id, time);
  }
  static void touchMotion(void* data, wl_touch*, std::uint32_t, std::int32_t id, wl_fixed_t x,
                          wl_fixed_t y) {
    of(data).touchInput.motion(id, wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
  static void touchCancel(void* data, wl_touch*) { of(data).touchInput.cancel(); }

  static void seatCapabilities(void* data, wl_seat*, std::uint32_t caps) {
    if (data) of(data).capabilities(caps);
  }

  static const wl_pointer_listener kPointerListener;
  static const wl_keyboard_listener kKeyboardListener;
  static const wl_touch_listener kTouchListener;
  static const wl_seat_listener kSeatListener;

  Context context;
  wl_seat* seat;
  std::unique_ptr<wl_pointer, PointerFree> pointer;
  std::unique_ptr<wl_keyboard, KeyboardFree> keyboard;
  std::unique_ptr<wl_touch, TouchFree> touch;
  PointerInput pointerInput;
  TouchInput touchInput;
  Keyboard keys;
  CursorImage cursor;
  bool capabilitiesKnown = false;
  // The first enter of a keyboard that came after start, while the window
  // was active, lists the keys pressed on it before the client had bound
  // it (a virtual keyboard's first key): those are the window's. Keys held
  // at any other enter went down elsewhere, in another window or before
  // the game ran.
  bool keyboardCameHere = false;
  bool active = false;
  bool pointerOnWindow = false;
  wl_surface* frameSurface = nullptr;  // the frame's surface under the pointer
  const char* frameCursor = nullptr;   // the image set there
  std::uint32_t pointerSerial = 0;     // of the pointer's last enter
};

namespace {

// Each event is taken as it comes, so a frame has nothing left to do; the
// wheel is not the game's.
void pointerFrame(void*, wl_pointer*) {}
void pointerAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void pointerAxisSource(void*, wl_pointer*, std::uint32_t) {}
void pointerAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void pointerAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
#ifdef WL_POINTER_AXIS_VALUE120_SINCE_VERSION
void pointerAxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
#endif
#ifdef WL_POINTER_AXIS_RELATIVE_DIRECTION_SINCE_VERSION
void pointerAxisRelativeDirection(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
#endif

// A touch's frame ends a group of events, each taken as it came; its
// shape and orientation are not the game's.
void touchFrame(void*, wl_touch*) {}
void touchShape(void*, wl_touch*, std::int32_t, wl_fixed_t, wl_fixed_t) {}
void touchOrientation(void*, wl_touch*, std::int32_t, wl_fixed_t) {}

void seatName(void*, wl_seat*, const char*) {}

}  // namespace

// Every event of the headers built against has a handler, so the seat may
// be bound at any version they know.
const wl_pointer_listener Seat::Impl::kPointerListener = [] {
  wl_pointer_listener listener{};
  listener.enter = pointerEnter;
  listener.leave = pointerLeave;
  listener.motion = pointerMotion;
  listener.button = pointerButton;
  listener.axis = pointerAxis;
  listener.frame = pointerFrame;
  listener.axis_source = pointerAxisSource;
  listener.axis_stop = pointerAxisStop;
  listener.axis_discrete = pointerAxisDiscrete;
#ifdef WL_POINTER_AXIS_VALUE120_SINCE_VERSION
  listener.axis_value120 = pointerAxisValue120;
#endif
#ifdef WL_POINTER_AXIS_RELATIVE_DIRECTION_SINCE_VERSION
  listener.axis_relative_direction = pointerAxisRelativeDirection;
#endif
  return listener;
}();

const wl_keyboard_listener Seat::Impl::kKeyboardListener = [] {
  wl_keyboard_listener listener{};
  listener.keymap = keyboardKeymap;
  listener.enter = keyboardEnter;
  listener.leave = keyboardLeave;
  listener.key = keyboardKey;
  listener.modifiers = keyboardModifiers;
  listener.repeat_info = keyboardRepeatInfo;
  return listener;
}();

const wl_touch_listener Seat::Impl::kTouchListener = [] {
  wl_touch_listener listener{};
  listener.down = touchDown;
  listener.up = touchUp;
  listener.motion = touchMotion;
  listener.frame = touchFrame;
  listener.cancel = touchCancel;
  listener.shape = touchShape;
  listener.orientation = touchOrientation;
  return listener;
}();

const wl_seat_listener Seat::Impl::kSeatListener = [] {
  wl_seat_listener listener{};
  listener.capabilities = seatCapabilities;
  listener.name = seatName;
  return listener;
}();

// A device that goes away takes what it held with it.
void Seat::Impl::capabilities(std::uint32_t caps) {
  Change pointerChange =
      follow(caps & WL_SEAT_CAPABILITY_POINTER, pointer, seat, wl_seat_get_pointer,
             wl_pointer_add_listener, kPointerListener, this);
  if (pointerChange == Change::kLost) {
    pointerOnWindow = false;
    pointerInput.gone();
    if (frameSurface) context.frame->pointerLeft();
    frameSurface = nullptr;
  }
  Change keyboardChange =
      follow(caps & WL_SEAT_CAPABILITY_KEYBOARD, keyboard, seat, wl_seat_get_keyboard,
             wl_keyboard_add_listener, kKeyboardListener, this);
  if (keyboardChange == Change::kGained) {
    keyboardCameHere = capabilitiesKnown && active;
  } else if (keyboardChange == Change::kLost) {
    keys.leave();
    keys.dropKeymap();
  }
  Change touchChange = follow(caps & WL_SEAT_CAPABILITY_TOUCH, touch, seat, wl_seat_get_touch,
                              wl_touch_add_listener, kTouchListener, this);
  if (touchChange == Change::kLost) touchInput.cancel();
  capabilitiesKnown = true;
}

Seat::Seat(wl_seat* seat, Context context)
    : impl_(std::make_unique<Impl>(seat, std::move(context))) {
  wl_seat_add_listener(seat, &Impl::kSeatListener, impl_.get());
}

Seat::~Seat() = default;

void Seat::setCursorScale(int scale) {
  if (!impl_->cursor.setScale(scale) || !impl_->pointer) return;
  if (impl_->pointerOnWindow) impl_->cursor.show(impl_->pointer.get(), impl_->pointerSerial);
  if (impl_->frameSurface && impl_->frameCursor) {
    impl_->cursor.show(impl_->pointer.get(), impl_->pointerSerial, impl_->frameCursor);
  }
}

// A window made active again after a keyboard came did not have it then.
void Seat::setActive(bool active) {
  if (active && !impl_->active) impl_->keyboardCameHere = false;
  impl_->active = active;
}

std::optional<Seat::Clock::time_point> Seat::nextRepeat() const { return impl_->keys.nextRepeat(); }

void Seat::repeat(Clock::time_point now) { impl_->keys.repeat(now); }

}  // namespace canvas::detail::wayland
