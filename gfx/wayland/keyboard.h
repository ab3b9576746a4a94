// A keyboard's keys as the kit's key records, through xkbcommon: the
// compositor's keymap and modifiers, the locale's compose sequences and dead
// keys, and the repeat of a held key. It takes plain values, so it can be
// driven without a compositor.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/backend.h"
#include "gfx/wayland/key_repeat.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace canvas::detail::wayland {

// The locale whose compose sequences apply: the first of LC_ALL, LC_CTYPE
// and LANG that is set and not empty, else "C".
std::string composeLocale(const char* lcAll, const char* lcCtype, const char* lang);
std::string composeLocaleFromEnvironment();

struct XkbFree {
  void operator()(xkb_context* p) const;
  void operator()(xkb_keymap* p) const;
  void operator()(xkb_state* p) const;
  void operator()(xkb_compose_table* p) const;
  void operator()(xkb_compose_state* p) const;
};

class Keyboard {
 public:
  using Clock = std::chrono::steady_clock;
  using Emit = std::function<void(const XEvent&)>;
  // Told of each key going down or up, before the key's own events.
  using Strokes = std::function<void(const KeyStroke&)>;

  // A locale without a compose table is no fault: keys then type as they
  // are, dead keys typing nothing.
  Keyboard(const std::string& locale, Emit emit, Strokes strokes = {});
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // The compositor's keymap in xkb's text format. It replaces the keymap
  // and state before it at once, so a key sent right after it is read with
  // it. False when it does not compile; keys are then dropped until one
  // that does.
  bool setKeymap(std::string_view text);
  // A keymap in a format not known: keys are dropped until a new one.
  void dropKeymap();

  // The window has the keyboard. Keys already held went down elsewhere and
  // are not the game's, except on a keyboard that came while the window had
  // the focus: the keys pressed before the client had bound it reach the
  // window only as held at its enter. Those are taken as pressed then, and
  // read with the modifiers that the compositor sends right after an enter;
  // they do not repeat, since when they went down is not known.
  void enter(std::vector<std::uint32_t> held = {}, bool pressedHere = false,
             Clock::time_point now = {});
  // The window lost the keyboard: nothing held repeats or stays held.
  void leave();
  // A key went down or up, by its evdev code, at now on the steady clock.
  void key(std::uint32_t evdevCode, bool pressed, Clock::time_point now);
  // A key the compositor itself repeats.
  void keyRepeated(std::uint32_t evdevCode);
  void modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                 std::uint32_t group);
  void setRepeat(int keysPerSecond, int delayMs) { repeat_.setRate(keysPerSecond, delayMs); }

  std::optional<Clock::time_point> nextRepeat() const { return repeat_.next(); }
  // Sends the held key again as often as its repeat is due by now.
  void repeat(Clock::time_point now);

 private:
  void press(std::uint32_t keycode, Clock::time_point now, bool repeats = true);
  // The key as the state reads it now, compose sequences aside.
  void send(std::uint32_t keycode, bool repeated);
  bool composed(std::uint32_t keysym);
  bool shiftHeld() const;
  void pressHeldAtEnter();
  KeyStroke stroke(std::uint32_t keycode, bool pressed) const;

  Emit emit_;
  Strokes strokes_;
  std::unique_ptr<xkb_context, XkbFree> context_;
  std::unique_ptr<xkb_compose_table, XkbFree> composeTable_;
  std::unique_ptr<xkb_compose_state, XkbFree> compose_;
  // The state is dropped before its keymap.
  std::unique_ptr<xkb_keymap, XkbFree> keymap_;
  std::string keymapText_;  // the text keymap_ was made from
  std::unique_ptr<xkb_state, XkbFree> state_;
  KeyRepeat repeat_;
  bool shift_ = false;
  std::vector<std::uint32_t> heldAtEnter_;  // xkb keycodes, pressed at heldSince_
  Clock::time_point heldSince_;
};

}  // namespace canvas::detail::wayland
