#include "gfx/wayland/keyboard.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <iterator>

#include "gfx/key_text.h"

namespace canvas::detail::wayland {

std::string composeLocale(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const char* name : {lcAll, lcCtype, lang}) {
    if (name && *name) return name;
  }
  return "C";
}

std::string composeLocaleFromEnvironment() {
  return composeLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

void XkbFree::operator()(xkb_context* p) const { xkb_context_unref(p); }
void XkbFree::operator()(xkb_keymap* p) const { xkb_keymap_unref(p); }
void XkbFree::operator()(xkb_state* p) const { xkb_state_unref(p); }
void XkbFree::operator()(xkb_compose_table* p) const { xkb_compose_table_unref(p); }
void XkbFree::operator()(xkb_compose_state* p) const { xkb_compose_state_unref(p); }

namespace {

// Wayland sends evdev codes; xkb's keycodes are those plus 8.
constexpr std::uint32_t kEvdevOffset = 8;

// The keypad's keys with Num Lock off are the arrows, Home and End; with
// it on the keymap gives their digits, which type as text.
int namedKey(xkb_keysym_t sym, bool shift) {
  switch (sym) {
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up:
      return KeyUp;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down:
      return KeyDown;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left:
      return KeyLeft;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right:
      return KeyRight;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home:
      return KeyHome;
    case XKB_KEY_End:
    case XKB_KEY_KP_End:
      return KeyEnd;
    case XKB_KEY_Tab:
      return shift ? KeyBackTab : KeyTab;
    case XKB_KEY_ISO_Left_Tab:
      return KeyBackTab;
    case XKB_KEY_Escape:
      return KeyEscape;
    default:
      return NoKey;
  }
}

// Text as typed, one event per UTF-8 byte; control characters are not
// text, and Enter and Backspace are keys of their own.
void sendText(const char* text, bool repeated, bool shift, const Keyboard::Emit& emit) {
  for (const char* c = text; *c; ++c) {
    auto byte = static_cast<unsigned char>(*c);
    if (byte >= 32 && byte != 127) emit(keyEvent(*c, repeated, shift));
  }
}

void sendKey(xkb_keysym_t sym, const char* text, bool repeated, bool shift,
             const Keyboard::Emit& emit) {
  if (sym == XKB_KEY_Return || sym == XKB_KEY_KP_Enter) {
    emit(keyEvent(13, repeated, shift));
  } else if (sym == XKB_KEY_BackSpace) {
    emit(keyEvent(8, repeated, shift));
  } else if (int named = namedKey(sym, shift); named != NoKey) {
    emit(namedKeyEvent(named, repeated, shift));
  } else {
    sendText(text, repeated, shift, emit);
  }
}

}  // namespace

Keyboard::Keyboard(const std::string& locale, Emit emit, Strokes strokes)
    : emit_(std::move(emit)),
      strokes_(std::move(strokes)),
      // A keymap from the compositor is complete: no include path is read.
      context_(xkb_context_new(static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES |
                                                              XKB_CONTEXT_NO_ENVIRONMENT_NAMES))) {
  if (!context_) return;
  // A locale with no table, or one xkbcommon cannot read, only means no
  // compose sequences: that is not worth an error line at every start.
  xkb_log_level level = xkb_context_get_log_level(context_.get());
  xkb_context_set_log_level(context_.get(), XKB_LOG_LEVEL_CRITICAL);
  composeTable_.reset(xkb_compose_table_new_from_locale(context_.get(), locale.c_str(),
                                                        XKB_COMPOSE_COMPILE_NO_FLAGS));
  xkb_context_set_log_level(context_.get(), level);
  if (composeTable_) {
    compose_.reset(xkb_compose_state_new(composeTable_.get(), XKB_COMPOSE_STATE_NO_FLAGS));
  }
}

Keyboard::~Keyboard() = default;

// A compositor sends the keymap again whenever the seat's keyboard changes
// (a virtual keyboard comes or goes), often the same one. The key held on
// the keyboard before repeats no more; a same keymap changes nothing else.
// A new one gives the keys new codes, but a compose sequence is of keysyms,
// so one begun goes on; and the keys held at an enter are the new
// keyboard's own, which may send its keymap just after the enter.
bool Keyboard::setKeymap(std::string_view text) {
  repeat_.stop();
  if (state_ && text == keymapText_) return true;
  state_.reset();
  keymap_.reset();
  keymapText_.clear();
  if (!context_) return false;
  keymap_.reset(xkb_keymap_new_from_buffer(context_.get(), text.data(), text.size(),
                                           XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (keymap_) state_.reset(xkb_state_new(keymap_.get()));
  if (!state_) keymap_.reset();
  if (state_) keymapText_ = text;
  return state_ != nullptr;
}

// With no keymap no key can be read, and a sequence begun cannot end.
void Keyboard::dropKeymap() {
  heldAtEnter_.clear();
  repeat_.stop();
  if (compose_) xkb_compose_state_reset(compose_.get());
  state_.reset();
  keymap_.reset();
  keymapText_.clear();
}

void Keyboard::enter(std::vector<std::uint32_t> held, bool pressedHere, Clock::time_point now) {
  repeat_.stop();
  if (compose_) xkb_compose_state_reset(compose_.get());
  heldAtEnter_.clear();
  if (!pressedHere) return;
  for (std::uint32_t code : held) heldAtEnter_.push_back(code + kEvdevOffset);
  heldSince_ = now;
}

void Keyboard::pressHeldAtEnter() {
  std::vector<std::uint32_t> held = std::move(heldAtEnter_);
  heldAtEnter_.clear();
  if (!state_) return;
  for (std::uint32_t keycode : held) press(keycode, heldSince_, false);
}

// The Shift let go elsewhere never reaches the window, so to the game it
// is let go now.
void Keyboard::leave() {
  heldAtEnter_.clear();
  repeat_.stop();
  if (compose_) xkb_compose_state_reset(compose_.get());
  if (shift_) emit_(namedKeyEvent(KeyShiftUp));
  shift_ = false;
}

void Keyboard::key(std::uint32_t evdevCode, bool pressed, Clock::time_point now) {
  pressHeldAtEnter();
  std::uint32_t keycode = evdevCode + kEvdevOffset;
  if (strokes_ && state_) strokes_(stroke(keycode, pressed));
  if (!pressed) {
    repeat_.release(keycode);
  } else if (state_) {
    press(keycode, now);
  }
}

void Keyboard::keyRepeated(std::uint32_t evdevCode) {
  pressHeldAtEnter();
  if (state_) send(evdevCode + kEvdevOffset, true);
}

// A key that does not repeat, such as Shift, leaves the held one repeating.
void Keyboard::press(std::uint32_t keycode, Clock::time_point now, bool repeats) {
  if (repeats && xkb_keymap_key_repeats(keymap_.get(), keycode)) repeat_.start(keycode, now);
  xkb_keysym_t sym = xkb_state_key_get_one_sym(state_.get(), keycode);
  if (!composed(sym)) send(keycode, false);
}

// True when the compose sequences took the key: as part of a sequence, as
// the end of one (whose text is then sent), or as the key that broke one
// off, which is swallowed as X11 does.
bool Keyboard::composed(std::uint32_t keysym) {
  if (!compose_ || xkb_compose_state_feed(compose_.get(), keysym) == XKB_COMPOSE_FEED_IGNORED) {
    return false;
  }
  switch (xkb_compose_state_get_status(compose_.get())) {
    case XKB_COMPOSE_COMPOSING:
      return true;
    case XKB_COMPOSE_COMPOSED: {
      char text[64];
      xkb_compose_state_get_utf8(compose_.get(), text, sizeof text);
      sendText(text, false, shiftHeld(), emit_);
      xkb_compose_state_reset(compose_.get());
      return true;
    }
    case XKB_COMPOSE_CANCELLED:
      xkb_compose_state_reset(compose_.get());
      return true;
    case XKB_COMPOSE_NOTHING:
    default:
      return false;
  }
}

void Keyboard::send(std::uint32_t keycode, bool repeated) {
  xkb_keysym_t sym = xkb_state_key_get_one_sym(state_.get(), keycode);
  char text[64];
  xkb_state_key_get_utf8(state_.get(), keycode, text, sizeof text);
  sendKey(sym, text, repeated, shiftHeld(), emit_);
}

// As X11 reports a key: its state is the modifiers in effect before it,
// which the compositor's modifiers event after the key has not changed yet.
KeyStroke Keyboard::stroke(std::uint32_t keycode, bool pressed) const {
  static constexpr const char* kCoreModifiers[] = {"Shift", "Lock", "Control", "Mod1",
                                                   "Mod2",  "Mod3", "Mod4",    "Mod5"};
  KeyStroke stroke;
  stroke.pressed = pressed;
  stroke.keycode = keycode;
  stroke.keysym = xkb_state_key_get_one_sym(state_.get(), keycode);
  for (unsigned bit = 0; bit < std::size(kCoreModifiers); ++bit) {
    if (xkb_state_mod_name_is_active(state_.get(), kCoreModifiers[bit], XKB_STATE_MODS_EFFECTIVE) >
        0)
      stroke.modifiers |= 1u << bit;
  }
  if (xkb_state_mod_name_is_active(state_.get(), XKB_MOD_NAME_NUM, XKB_STATE_MODS_EFFECTIVE) > 0)
    stroke.modifiers |= kNumLockInEffect;
  stroke.text = keyText(stroke.keysym);
  return stroke;
}

// A Shift that Sticky Keys latched counts as held for the next key, as the
// compositor applies it to that key's text.
bool Keyboard::shiftHeld() const {
  auto held = static_cast<xkb_state_component>(XKB_STATE_MODS_DEPRESSED | XKB_STATE_MODS_LATCHED);
  return state_ && xkb_state_mod_name_is_active(state_.get(), XKB_MOD_NAME_SHIFT, held) > 0;
}

// Shift is followed through the modifiers rather than the Shift keys, so a
// virtual keyboard that sets the modifier without a key is followed too.
void Keyboard::modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                         std::uint32_t group) {
  if (!state_) return;
  xkb_state_update_mask(state_.get(), depressed, latched, locked, 0, 0, group);
  bool shift = shiftHeld();
  if (shift_ && !shift) emit_(namedKeyEvent(KeyShiftUp));
  shift_ = shift;
  pressHeldAtEnter();
}

void Keyboard::repeat(Clock::time_point now) {
  int count = repeat_.due(now);
  std::optional<std::uint32_t> keycode = repeat_.key();
  if (!keycode || !state_) return;
  for (int i = 0; i < count; ++i) send(*keycode, true);
}

}  // namespace canvas::detail::wayland
