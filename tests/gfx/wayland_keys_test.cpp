// The Wayland keyboard's keys as the game receives them, driven as a
// compositor drives them: its keymap as text, a key, then the modifiers
// its own xkb state gives after that key.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "gfx/wayland/keyboard.h"

using canvas::detail::wayland::Keyboard;
using canvas::detail::wayland::KeyRepeat;
using canvas::detail::wayland::XkbFree;
using Events = std::vector<std::string>;
using namespace std::chrono_literals;

namespace {

// An event in a word that a failure can show: the text byte or the key's
// name, then what it carries.
std::string describe(const XEvent& e) {
  static const char* const names[] = {"",    "Up",  "Down",    "Left",   "Right",  "Home",
                                      "End", "Tab", "BackTab", "Escape", "ShiftUp"};
  std::string word;
  if (e.type != canvas::KeyPress) {
    word = "not a key";
  } else if (e.xkey.key != canvas::NoKey) {
    word = names[e.xkey.key];
  } else if (e.xkey.ch > 32 && e.xkey.ch < 127) {
    word = std::string(1, e.xkey.ch);
  } else {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned char>(e.xkey.ch));
    word = hex;
  }
  if (e.xkey.shift) word += "+shift";
  if (e.xkey.repeat) word += "+repeat";
  return word;
}

// What a compositor holds: a keymap built from layout names, and the state
// whose masks it sends after each key.
class Compositor {
 public:
  std::string keymap(const char* layout, const char* variant) {
    xkb_rule_names names{"evdev", "pc105", layout, variant, nullptr};
    keymap_.reset(xkb_keymap_new_from_names(context_.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    return text();
  }
  std::string keymap(const std::string& source) {
    keymap_.reset(xkb_keymap_new_from_string(
        context_.get(), source.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
    return text();
  }
  // The masks to send after the key, when it changed them.
  bool key(std::uint32_t evdevCode, bool down) {
    return xkb_state_update_key(state_.get(), evdevCode + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP) &
           (XKB_STATE_MODS_EFFECTIVE | XKB_STATE_LAYOUT_EFFECTIVE);
  }
  void send(Keyboard& keys) const {
    keys.modifiers(xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_DEPRESSED),
                   xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_LATCHED),
                   xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_LOCKED),
                   xkb_state_serialize_layout(state_.get(), XKB_STATE_LAYOUT_EFFECTIVE));
  }
  std::uint32_t mask(const char* modifier) const {
    return 1u << xkb_keymap_mod_get_index(keymap_.get(), modifier);
  }

 private:
  std::string text() {
    if (!keymap_) return {};
    state_.reset(xkb_state_new(keymap_.get()));
    char* text = xkb_keymap_get_as_string(keymap_.get(), XKB_KEYMAP_FORMAT_TEXT_V1);
    std::string copy = text;
    std::free(text);
    return copy;
  }

  std::unique_ptr<xkb_context, XkbFree> context_{xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES)};
  std::unique_ptr<xkb_keymap, XkbFree> keymap_;
  std::unique_ptr<xkb_state, XkbFree> state_;
};

class WaylandKeys : public ::testing::Test {
 protected:
  void use(const char* layout, const char* variant = "") {
    ASSERT_TRUE(keys.setKeymap(compositor.keymap(layout, variant)));
  }
  void down(std::uint32_t code) {
    keys.key(code, true, now);
    if (compositor.key(code, true)) compositor.send(keys);
  }
  void up(std::uint32_t code) {
    keys.key(code, false, now);
    if (compositor.key(code, false)) compositor.send(keys);
  }
  void tap(std::uint32_t code) {
    down(code);
    up(code);
  }
  Events take() { return std::exchange(events, {}); }

  Keyboard::Clock::time_point now = Keyboard::Clock::time_point{} + 1h;
  Events events;
  std::vector<canvas::detail::KeyStroke> strokes;
  Keyboard keys{"en_US.UTF-8", [this](const XEvent& e) { events.push_back(describe(e)); },
                [this](const canvas::detail::KeyStroke& s) { strokes.push_back(s); }};
  Compositor compositor;
};

// The keys a compositor lists at enter went down elsewhere. Before the
// first modifiers event (where SDL's lookup of them crashed) a key still
// reads right, and a group out of range is wrapped, not trusted.
TEST_F(WaylandKeys, KeysBeforeTheFirstModifiersAndAfterAnOddGroupRead) {
  use("us");
  keys.enter({KEY_F13, KEY_DOWN}, false, now);
  EXPECT_EQ(take(), Events{});
  EXPECT_FALSE(keys.nextRepeat());
  tap(KEY_F13);
  tap(KEY_DOWN);
  EXPECT_EQ(take(), Events{"Down"});
  keys.modifiers(0, 0, 0, XKB_LAYOUT_INVALID);
  tap(KEY_A);
  keys.modifiers(0, 0, 0, 7);
  tap(KEY_DOWN);
  EXPECT_EQ(take(), (Events{"a", "Down"}));
}

// A virtual keyboard sends its own keymap and its first key at once.
TEST_F(WaylandKeys, TheFirstKeyOfANewKeymapIsKept) {
  use("us");
  tap(KEY_A);
  ASSERT_TRUE(keys.setKeymap(compositor.keymap(R"(xkb_keymap {
    xkb_keycodes "virtual" { minimum = 8; maximum = 13; <K1> = 9; <K2> = 10; <K3> = 11;
                             <K4> = 12; <K5> = 13; };
    xkb_types "virtual" { include "complete" };
    xkb_compatibility "virtual" { include "complete" };
    xkb_symbols "virtual" { key <K1> {[A]}; key <K2> {[u]}; key <K3> {[d]}; key <K4> {[i]};
                            key <K5> {[t]}; };
  };)")));
  for (std::uint32_t code = 1; code <= 5; ++code) tap(code);
  EXPECT_EQ(take(), (Events{"a", "A", "u", "d", "i", "t"}));
}

// A virtual keyboard on a seat that had none: its first keys went down
// before the client had bound it, so they arrive as held at its enter.
TEST_F(WaylandKeys, TheFirstKeysOfAKeyboardThatCameWhileFocusedAreKept) {
  use("us");
  keys.enter({KEY_LEFTSHIFT, KEY_A}, true, now);
  EXPECT_EQ(take(), Events{});  // not before the modifiers that come with it
  compositor.key(KEY_LEFTSHIFT, true);
  compositor.key(KEY_A, true);
  compositor.send(keys);
  EXPECT_EQ(take(), Events{"A+shift"});
  EXPECT_FALSE(keys.nextRepeat());  // when it went down is not known
  keys.repeat(now + 2s);
  EXPECT_EQ(take(), Events{});
  up(KEY_A);
  up(KEY_LEFTSHIFT);
  keys.enter({KEY_B}, true, now);
  tap(KEY_C);  // no modifiers came: the held key still goes first
  EXPECT_EQ(take(), (Events{"ShiftUp", "b", "c"}));
  keys.enter({KEY_D}, true, now);
  keys.leave();
  keys.enter({KEY_E}, false, now);
  compositor.send(keys);
  EXPECT_EQ(take(), Events{});
}

TEST_F(WaylandKeys, AKeymapThatDoesNotCompileDropsKeysUntilOneDoes) {
  use("us");
  EXPECT_FALSE(keys.setKeymap("xkb_keymap { not a keymap"));
  tap(KEY_A);
  EXPECT_EQ(take(), Events{});
  use("us");
  tap(KEY_A);
  EXPECT_EQ(take(), Events{"a"});
}

struct KeyCase {
  const char* name;
  const char* layout;
  std::vector<std::uint32_t> held;  // modifier keys, down before the key
  std::uint32_t key;
  Events sent;
};

class OneKey : public WaylandKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(OneKey, SendsWhatTheGameReads) {
  const KeyCase& c = GetParam();
  use(c.layout);
  for (std::uint32_t held : c.held) down(held);
  tap(c.key);
  for (std::uint32_t held : c.held) up(held);
  Events sent = take();
  if (!sent.empty() && sent.back() == "ShiftUp") sent.pop_back();
  EXPECT_EQ(sent, c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OneKey,
    ::testing::Values(
        KeyCase{"A", "us", {}, KEY_A, {"a"}},
        KeyCase{"ShiftA", "us", {KEY_LEFTSHIFT}, KEY_A, {"A+shift"}},
        KeyCase{"RightShiftOne", "us", {KEY_RIGHTSHIFT}, KEY_1, {"!+shift"}},
        KeyCase{"Space", "us", {}, KEY_SPACE, {"0x20"}},
        KeyCase{"Enter", "us", {}, KEY_ENTER, {"0x0d"}},
        KeyCase{"KeypadEnter", "us", {}, KEY_KPENTER, {"0x0d"}},
        KeyCase{"Backspace", "us", {}, KEY_BACKSPACE, {"0x08"}},
        KeyCase{"Tab", "us", {}, KEY_TAB, {"Tab"}},
        KeyCase{"ShiftTab", "us", {KEY_LEFTSHIFT}, KEY_TAB, {"BackTab+shift"}},
        KeyCase{"Escape", "us", {}, KEY_ESC, {"Escape"}}, KeyCase{"Up", "us", {}, KEY_UP, {"Up"}},
        KeyCase{"Left", "us", {}, KEY_LEFT, {"Left"}},
        KeyCase{"Right", "us", {}, KEY_RIGHT, {"Right"}},
        KeyCase{"Home", "us", {}, KEY_HOME, {"Home"}}, KeyCase{"End", "us", {}, KEY_END, {"End"}},
        KeyCase{"ShiftDown", "us", {KEY_LEFTSHIFT}, KEY_DOWN, {"Down+shift"}},
        // The keypad: arrows, Home and End with Num Lock off, digits with it on.
        KeyCase{"KeypadUp", "us", {}, KEY_KP8, {"Up"}},
        KeyCase{"KeypadDown", "us", {}, KEY_KP2, {"Down"}},
        KeyCase{"KeypadLeft", "us", {}, KEY_KP4, {"Left"}},
        KeyCase{"KeypadRight", "us", {}, KEY_KP6, {"Right"}},
        KeyCase{"KeypadHome", "us", {}, KEY_KP7, {"Home"}},
        KeyCase{"KeypadEnd", "us", {}, KEY_KP1, {"End"}},
        KeyCase{"ShiftKeypadRight", "us", {KEY_LEFTSHIFT}, KEY_KP6, {"Right+shift"}},
        KeyCase{"NumLockKeypadDown", "us", {KEY_NUMLOCK}, KEY_KP2, {"2"}},
        KeyCase{"NumLockKeypadHome", "us", {KEY_NUMLOCK}, KEY_KP7, {"7"}},
        // Not text: Delete's character, a control character, a
        // key with no character.
        KeyCase{"Delete", "us", {}, KEY_DELETE, {}},
        KeyCase{"CtrlA", "us", {KEY_LEFTCTRL}, KEY_A, {}}, KeyCase{"F13", "us", {}, KEY_F13, {}},
        KeyCase{"Shift", "us", {}, KEY_LEFTSHIFT, {}},
        // The compositor's layout, not the key's place, decides.
        KeyCase{"GermanY", "de", {}, KEY_Y, {"z"}},
        KeyCase{"GermanSemicolon", "de", {}, KEY_SEMICOLON, {"0xc3", "0xb6"}}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST_F(WaylandKeys, DeadKeysAndComposeSequencesTypeTheirCharacter) {
  use("us", "intl");
  down(KEY_LEFTSHIFT);
  tap(KEY_Z);
  up(KEY_LEFTSHIFT);
  tap(KEY_O);
  down(KEY_LEFTSHIFT);
  tap(KEY_APOSTROPHE);  // Shift+' is the dead diaeresis
  up(KEY_LEFTSHIFT);
  EXPECT_EQ(take(), (Events{"Z+shift", "ShiftUp", "o", "ShiftUp"}));
  tap(KEY_E);
  EXPECT_EQ(take(), (Events{"0xc3", "0xab"}));
}

// The compositor sends a keymap again as virtual keyboards come and go,
// between the keys of one sequence.
TEST_F(WaylandKeys, AKeymapSentMidSequenceKeepsTheSequence) {
  for (const char* variant : {"intl", "altgr-intl"}) {  // the same keymap, another
    SCOPED_TRACE(variant);
    use("us", "intl");
    down(KEY_LEFTSHIFT);
    tap(KEY_APOSTROPHE);  // the dead diaeresis
    up(KEY_LEFTSHIFT);
    ASSERT_TRUE(keys.setKeymap(compositor.keymap("us", variant)));
    tap(KEY_E);
    EXPECT_EQ(take(), (Events{"ShiftUp", "0xc3", "0xab"}));
  }
}

TEST_F(WaylandKeys, ALocaleWithoutComposeTableStillTypes) {
  Keyboard plain("xx_NOWHERE", [this](const XEvent& e) { events.push_back(describe(e)); });
  ASSERT_TRUE(plain.setKeymap(compositor.keymap("us", "intl")));
  plain.key(KEY_A, true, now);
  plain.key(KEY_A, false, now);
  EXPECT_EQ(take(), Events{"a"});
}

TEST_F(WaylandKeys, ShiftUpComesWhenTheLastShiftIsLetGo) {
  use("us");
  down(KEY_LEFTSHIFT);
  down(KEY_RIGHTSHIFT);
  up(KEY_LEFTSHIFT);
  EXPECT_EQ(take(), Events{});
  tap(KEY_LEFT);
  up(KEY_RIGHTSHIFT);
  EXPECT_EQ(take(), (Events{"Left+shift", "ShiftUp"}));
  // A virtual keyboard may set the modifier with no Shift key at all.
  std::uint32_t shift = compositor.mask(XKB_MOD_NAME_SHIFT);
  keys.modifiers(shift, 0, 0, 0);
  tap(KEY_TAB);
  keys.modifiers(0, 0, 0, 0);
  EXPECT_EQ(take(), (Events{"BackTab+shift", "ShiftUp"}));
  // Sticky Keys latch Shift for the next key alone.
  keys.modifiers(0, shift, 0, 0);
  tap(KEY_RIGHT);
  keys.modifiers(0, 0, 0, 0);
  EXPECT_EQ(take(), (Events{"Right+shift", "ShiftUp"}));
  // Shift let go elsewhere is let go for the game at leave.
  down(KEY_LEFTSHIFT);
  keys.leave();
  EXPECT_EQ(take(), Events{"ShiftUp"});
}

class Repeat : public WaylandKeys {
 protected:
  // Repeats sent by then.
  Events at(std::chrono::milliseconds since) {
    keys.repeat(start + since);
    return take();
  }
  Keyboard::Clock::time_point start = now;
};

TEST_F(Repeat, AfterTheDelayAtTheRateUntilTheKeyIsLetGo) {
  use("us");
  down(KEY_DOWN);
  EXPECT_EQ(take(), Events{"Down"});
  ASSERT_TRUE(keys.nextRepeat());
  EXPECT_EQ(*keys.nextRepeat(), start + 600ms);
  EXPECT_EQ(at(599ms), Events{});
  EXPECT_EQ(at(600ms), Events{"Down+repeat"});
  EXPECT_EQ(at(639ms), Events{});
  EXPECT_EQ(at(700ms), (Events{"Down+repeat", "Down+repeat"}));
  up(KEY_DOWN);
  EXPECT_FALSE(keys.nextRepeat());
  EXPECT_EQ(at(2000ms), Events{});
}

TEST_F(Repeat, TheCompositorsRateAndDelayApply) {
  use("us");
  keys.setRepeat(50, 200);
  down(KEY_A);
  EXPECT_EQ(at(199ms), Events{"a"});
  EXPECT_EQ(at(240ms), (Events{"a+repeat", "a+repeat", "a+repeat"}));
  keys.setRepeat(0, 200);
  EXPECT_FALSE(keys.nextRepeat());
  down(KEY_B);
  EXPECT_FALSE(keys.nextRepeat());
}

TEST_F(Repeat, AnotherKeyTakesTheRepeatOverButShiftDoesNot) {
  use("us");
  down(KEY_A);
  now += 300ms;
  down(KEY_B);
  up(KEY_A);
  EXPECT_EQ(take(), (Events{"a", "b"}));
  EXPECT_EQ(*keys.nextRepeat(), start + 900ms);
  EXPECT_EQ(at(950ms), (Events{"b+repeat", "b+repeat"}));
  now = start + 950ms;
  down(KEY_LEFTSHIFT);  // read with Shift from now on, but still repeating
  EXPECT_EQ(at(1000ms), Events{"B+shift+repeat"});
  up(KEY_B);
  take();
  down(KEY_RIGHTSHIFT);
  EXPECT_FALSE(keys.nextRepeat());
}

TEST_F(Repeat, StopsAtLeaveAndAtANewKeymap) {
  use("us");
  down(KEY_A);
  keys.leave();
  EXPECT_FALSE(keys.nextRepeat());
  keys.enter();
  down(KEY_A);
  use("us");
  EXPECT_FALSE(keys.nextRepeat());
  EXPECT_EQ(at(5000ms), (Events{"a", "a"}));
}

TEST_F(Repeat, ALateWakeupSendsAFewAndSkipsTheRest) {
  use("us");
  down(KEY_A);
  take();
  Events late = at(60s);
  EXPECT_GE(late.size(), 1u);
  EXPECT_LE(late.size(), static_cast<std::size_t>(KeyRepeat::kMaxBurst));
  ASSERT_TRUE(keys.nextRepeat());
  EXPECT_GT(*keys.nextRepeat(), start + 60s);
  EXPECT_EQ(at(60s + 40ms), Events{"a+repeat"});
}

TEST(ComposeLocale, TheFirstSetOfLcAllLcCtypeAndLang) {
  using canvas::detail::wayland::composeLocale;
  EXPECT_EQ(composeLocale("de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8"), "de_DE.UTF-8");
  EXPECT_EQ(composeLocale(nullptr, "fr_FR.UTF-8", "en_US.UTF-8"), "fr_FR.UTF-8");
  EXPECT_EQ(composeLocale("", "", "en_US.UTF-8"), "en_US.UTF-8");
  EXPECT_EQ(composeLocale(nullptr, "", nullptr), "C");
}

}  // namespace

// What a screen reader is told of each key: X11's keycode (evdev's + 8),
// the keysym the keymap reads with the modifiers held, those modifiers as
// X11's mask before the key, Num Lock as the registry's bit 14, and the
// text or the keysym's name. Orca matches its commands by the keycode, the
// keypad's and Insert's among them.
struct StrokeCase {
  const char* name;
  std::vector<std::uint32_t> locked;  // tapped once before: Num Lock
  std::vector<std::uint32_t> held;
  std::uint32_t key;
  unsigned keysym;
  unsigned modifiers;
  const char* text;
};

class KeyStrokes : public WaylandKeys, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(KeyStrokes, GoToTheScreenReaderAsX11ReadsThem) {
  const StrokeCase& c = GetParam();
  use("us");
  for (std::uint32_t lock : c.locked) tap(lock);
  for (std::uint32_t held : c.held) down(held);
  strokes.clear();
  tap(c.key);
  ASSERT_EQ(strokes.size(), 2u);
  for (const canvas::detail::KeyStroke& s : strokes) {
    EXPECT_EQ(s.keycode, c.key + 8);
    EXPECT_EQ(s.keysym, c.keysym);
    EXPECT_EQ(s.modifiers, c.modifiers);
    EXPECT_EQ(s.text, c.text);
  }
  EXPECT_TRUE(strokes[0].pressed);
  EXPECT_FALSE(strokes[1].pressed);
}

constexpr unsigned kShift = 1, kControl = 4, kNumLockMod = 16;
constexpr unsigned kNumLock = 1u << 14;  // the registry's

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyStrokes,
    ::testing::Values(
        StrokeCase{"KeypadEnter", {}, {}, KEY_KPENTER, XKB_KEY_KP_Enter, 0, "KP_Enter"},
        StrokeCase{"KeypadUpWithNumLockOff", {}, {}, KEY_KP8, XKB_KEY_KP_Up, 0, "KP_Up"},
        StrokeCase{"KeypadEightWithNumLockOn",
                   {KEY_NUMLOCK},
                   {},
                   KEY_KP8,
                   XKB_KEY_KP_8,
                   kNumLockMod | kNumLock,
                   "8"},
        StrokeCase{"KeypadPlus", {}, {}, KEY_KPPLUS, XKB_KEY_KP_Add, 0, "+"},
        StrokeCase{"Insert", {}, {}, KEY_INSERT, XKB_KEY_Insert, 0, "Insert"},
        StrokeCase{"KeypadInsert", {}, {}, KEY_KP0, XKB_KEY_KP_Insert, 0, "KP_Insert"},
        StrokeCase{"ShiftedLetter", {}, {KEY_LEFTSHIFT}, KEY_A, XKB_KEY_A, kShift, "A"},
        StrokeCase{"ControlLetter", {}, {KEY_LEFTCTRL}, KEY_A, XKB_KEY_a, kControl, "a"},
        StrokeCase{"Space", {}, {}, KEY_SPACE, XKB_KEY_space, 0, "space"},
        StrokeCase{"Return", {}, {}, KEY_ENTER, XKB_KEY_Return, 0, "Return"}),
    [](const auto& param) { return std::string(param.param.name); });

// A character beyond ASCII is the screen reader's to echo, whole.
TEST_F(WaylandKeys, ACharacterBeyondAsciiGoesWholeToTheScreenReader) {
  use("fr");
  strokes.clear();
  tap(KEY_2);  // é on a French keyboard
  ASSERT_FALSE(strokes.empty());
  EXPECT_EQ(strokes[0].keysym, static_cast<unsigned>(XKB_KEY_eacute));
  EXPECT_EQ(strokes[0].text, "\u00e9");
}
