// SDL's keyboard and mouse events as the game receives them: the events
// SDL sends for a key, in its order (the key, then its text), and what the
// kit queues for them.
#include "gfx/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "keys.h"

using canvas::detail::InputQueue;
using canvas::detail::Point;
using canvas::detail::SdlInput;

// Beside stroke, where the comparisons look for them.
bool operator==(const stroke& a, const stroke& b) {
  // All four fields count, so a stroke with the right key but a wrong repeat or shift flag fails
  // its row.
  return a.key == b.key && a.ch == b.ch && a.repeat == b.repeat && a.shift == b.shift;
}

// The character is printed as a number from 0 to 255, by way of unsigned char: the byte 0xC3 shows
// as 195 even where char is signed, and a control character stays readable.
void PrintTo(const stroke& s, std::ostream* os) {
  *os << "{key " << s.key << ", ch " << static_cast<int>(static_cast<unsigned char>(s.ch))
      << (s.repeat ? ", repeat" : "") << (s.shift ? ", shift" : "") << "}";
}

namespace {

// The modifiers are whatever the caller passes; an earlier Shift event in the same list does not
// set them, so a row has to give KMOD_LSHIFT itself.
SDL_Event keydown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event keyup(SDL_Keycode sym) {
  SDL_Event e = keydown(sym);
  e.type = SDL_KEYUP;
  return e;
}

// A text event has no repeat flag and no modifiers, so a stroke expected as held or shifted must
// get that from the key events before it.
SDL_Event typed(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // At most one byte less than the array is copied; the zeroed event supplies the final null, and
  // longer text would be cut without notice.
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  return e;
}

struct sdlcase {
  const char* what;
  std::vector<SDL_Event> events;
  std::vector<stroke> queued;
};

const stroke shiftedkdown = shifted(kdown);

// The expected list is complete, so an event that should queue nothing is checked by its absence.
// With Num Lock on, SDLK_KP_2 and its text must give '2' alone; a stroke for the arrow as well
// would fail the row.
const sdlcase sdlcases[] = {
    {"a letter, as its text", {keydown(SDLK_a), typed("a"), keyup(SDLK_a)}, {text('a')}},
    {"Shift and a letter",
     {keydown(SDLK_LSHIFT), keydown(SDLK_a, KMOD_LSHIFT), typed("A"), keyup(SDLK_a),
      keyup(SDLK_LSHIFT)},
     {shifted(text('A')), kshiftup}},
    {"text outside ASCII, a byte at a time",
     {keydown(SDLK_SEMICOLON), typed("\xc3\xb6")},
     {text('\xc3'), text('\xb6')}},
    {"control characters are no text", {typed("\x7f"), typed("\x1b")}, {}},
    {"Enter", {keydown(SDLK_RETURN)}, {kenter}},
    {"the keypad's Enter", {keydown(SDLK_KP_ENTER)}, {kenter}},
    {"Backspace", {keydown(SDLK_BACKSPACE)}, {text(8)}},
    {"the arrows, Home and End",
     {keydown(SDLK_UP), keydown(SDLK_DOWN), keydown(SDLK_LEFT), keydown(SDLK_RIGHT),
      keydown(SDLK_HOME), keydown(SDLK_END)},
     {kup, kdown, kleft, kright, khome, kend}},
    {"Tab and Escape", {keydown(SDLK_TAB), keydown(SDLK_ESCAPE)}, {ktab, kescape}},
    {"Shift+Tab", {keydown(SDLK_RSHIFT), keydown(SDLK_TAB, KMOD_RSHIFT)}, {shifted(kbacktab)}},
    {"the keypad with Num Lock off: arrows, Home and End",
     {keydown(SDLK_KP_8), keydown(SDLK_KP_2), keydown(SDLK_KP_4), keydown(SDLK_KP_6),
      keydown(SDLK_KP_7), keydown(SDLK_KP_1)},
     {kup, kdown, kleft, kright, khome, kend}},
    {"the keypad with Num Lock on: digits",
     {keydown(SDLK_KP_2, KMOD_NUM), typed("2"), keydown(SDLK_KP_7, KMOD_NUM), typed("7")},
     {text('2'), text('7')}},
    {"Shift with a keypad arrow",
     {keydown(SDLK_LSHIFT), keydown(SDLK_KP_6, KMOD_LSHIFT)},
     {shifted(kright)}},
    {"a held key repeats, its text too",
     {keydown(SDLK_RIGHT), keydown(SDLK_RIGHT, KMOD_NONE, true), keydown(SDLK_b), typed("b"),
      keydown(SDLK_b, KMOD_NONE, true), typed("b")},
     {kright, held(kright), text('b'), held(text('b'))}},
    {"ShiftUp only once both Shifts are let go",
     {keydown(SDLK_LSHIFT), keydown(SDLK_RSHIFT), keyup(SDLK_LSHIFT),
      keydown(SDLK_DOWN, KMOD_RSHIFT), keyup(SDLK_RSHIFT)},
     {shiftedkdown, kshiftup}},
    {"keys without a meaning here",
     {keydown(SDLK_F13), keydown(SDLK_DELETE), keydown(SDLK_KP_5)},
     {}},
};

// Empties the queue as it reads, so a second call returns only what was queued since.
std::vector<stroke> strokesof(InputQueue& queue) {
  std::vector<stroke> strokes;
  XEvent e;
  while (queue.pop(e)) {
    EXPECT_EQ(e.type, canvas::KeyPress);
    strokes.push_back({e.xkey.key, e.xkey.ch, e.xkey.repeat, e.xkey.shift});
  }
  return strokes;
}

// Integer division drops the half: 101 becomes 50 and 81 becomes 40.
const SdlInput::ToUnits halved = [](int x, int y) { return Point{x / 2, y / 2}; };

TEST(SdlInput, EachKeyIsQueuedAsTheGameReadsIt) {
  // Input and queue are new for each row, because some rows end with a Shift still down, which
  // would otherwise carry over into the next.
  for (const auto& c : sdlcases) {
    SCOPED_TRACE(c.what);
    SdlInput input;
    InputQueue queue;
    for (const SDL_Event& e : c.events) input.take(e, queue, halved);
    EXPECT_EQ(strokesof(queue), c.queued);
  }
}

// Sticky Keys: the Shift key is let go before the arrow, and only the
// windowing system's own word tells that Shift is latched for it.
TEST(SdlInput, AShiftLatchedByTheSystemCountsForItsNextKeyOnly) {
  // Both arrows and Tab come with KMOD_NONE and after the Shift key's release, so only
  // noteSystemShift can shift them. It is called before the first arrow and again before Tab; the
  // last arrow has no call before it and must come out plain.
  SdlInput input;
  InputQueue queue;
  input.take(keydown(SDLK_LSHIFT), queue, halved);
  input.take(keyup(SDLK_LSHIFT), queue, halved);
  input.noteSystemShift(true);
  input.take(keydown(SDLK_RIGHT), queue, halved);
  input.noteSystemShift(true);
  input.take(keydown(SDLK_TAB), queue, halved);
  input.take(keydown(SDLK_RIGHT), queue, halved);
  EXPECT_EQ(strokesof(queue),
            (std::vector<stroke>{kshiftup, shifted(kright), shifted(kbacktab), kright}));
}

// The parameter which fills the event's button field, the button's index, not SDL's own field
// named which.
SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Here state is a mask of the buttons held, so callers pass SDL_BUTTON_LMASK, not the index
// SDL_BUTTON_LEFT that button() takes.
SDL_Event motion(Uint32 state, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = state;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Only the left button counts, a move only while it is held, and each at
// the place in the game's units.
TEST(SdlInput, TheLeftButtonAndItsDragsInTheGamesUnits) {
  SdlInput input;
  InputQueue queue;
  for (const SDL_Event& e :
       {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), motion(0, 20, 20),
        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 101, 60), motion(SDL_BUTTON_LMASK, 140, 80),
        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 140, 81)})
    input.take(e, queue, halved);
  // The defaulted comparison lets whole vectors be compared, order and length included.
  struct seen {
    int type, x, y;
    bool operator==(const seen&) const = default;
  };
  std::vector<seen> got;
  XEvent e;
  while (queue.pop(e)) got.push_back({e.type, e.xbutton.x, e.xbutton.y});
  // Five events leave three: the right press and the move with no button held queue nothing. The
  // release at y 81 halves to 40, the same as the drag at y 80.
  EXPECT_EQ(got, (std::vector<seen>{{canvas::ButtonPress, 50, 30},
                                    {canvas::MotionDrag, 70, 40},
                                    {canvas::ButtonRelease, 70, 40}}));
}

}  // namespace
