#include "gfx/sdl/sdl_input.h"

#include <utility>

namespace canvas::detail {
namespace {

// The keypad's keys with Num Lock off are the arrows, Home and End; with
// it on they type their digits, which come as text.
int keypadKey(const SDL_Keysym& sym) {
  if (sym.mod & KMOD_NUM) return NoKey;
  switch (sym.sym) {
    case SDLK_KP_8:
      return KeyUp;
    case SDLK_KP_2:
      return KeyDown;
    case SDLK_KP_4:
      return KeyLeft;
    case SDLK_KP_6:
      return KeyRight;
    case SDLK_KP_7:
      return KeyHome;
    case SDLK_KP_1:
      return KeyEnd;
    default:
      return NoKey;
  }
}

int namedKey(const SDL_Keysym& sym, bool shift) {
  switch (sym.sym) {
    case SDLK_UP:
      return KeyUp;
    case SDLK_DOWN:
      return KeyDown;
    case SDLK_LEFT:
      return KeyLeft;
    case SDLK_RIGHT:
      return KeyRight;
    case SDLK_HOME:
      return KeyHome;
    case SDLK_END:
      return KeyEnd;
    case SDLK_TAB:
      return shift || (sym.mod & KMOD_SHIFT) ? KeyBackTab : KeyTab;
    case SDLK_ESCAPE:
      return KeyEscape;
    default:
      return keypadKey(sym);
  }
}

}  // namespace

void SdlInput::take(const SDL_Event& event, InputQueue& queue, const ToUnits& toUnits) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        Point at = toUnits(event.button.x, event.button.y);
        int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        queue.push(event.type == SDL_MOUSEBUTTONDOWN ? pressEvent(x, y) : releaseEvent(x, y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.state & SDL_BUTTON_LMASK) {
        Point at = toUnits(event.motion.x, event.motion.y);
        queue.push(dragEvent(static_cast<int>(at.x), static_cast<int>(at.y)));
      }
      break;
    case SDL_SYSWMEVENT:
      if (!strokes_.empty()) {
        queue.pushKey(strokes_.front());
        strokes_.pop_front();
      }
      break;
    case SDL_TEXTINPUT:
      takeText(event.text.text, queue);
      break;
    case SDL_KEYDOWN:
      takeKey(event.key, queue);
      break;
    case SDL_KEYUP:
      takeKeyUp(event.key, queue);
      break;
    default:
      break;
  }
}

void SdlInput::takeKey(const SDL_KeyboardEvent& key, InputQueue& queue) {
  bool repeat = key.repeat != 0;
  SDL_Keycode sym = key.keysym.sym;
  if (sym == SDLK_LSHIFT) leftShift_ = true;
  if (sym == SDLK_RSHIFT) rightShift_ = true;
  bool shift = leftShift_ || rightShift_ || std::exchange(systemShift_, false);
  lastKeyRepeated_ = repeat;
  lastKeyShifted_ = shift;
  if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
    queue.push(keyEvent(13, repeat, shift));
  } else if (sym == SDLK_BACKSPACE) {
    queue.push(keyEvent(8, repeat, shift));
  } else if (int named = namedKey(key.keysym, shift); named != NoKey) {
    queue.push(namedKeyEvent(named, repeat, shift));
  }
}

// SDL lets every held key go when the window loses the keyboard, so a
// Shift held then is let go here too.
void SdlInput::takeKeyUp(const SDL_KeyboardEvent& key, InputQueue& queue) {
  bool wasShifted = leftShift_ || rightShift_;
  if (key.keysym.sym == SDLK_LSHIFT) leftShift_ = false;
  if (key.keysym.sym == SDLK_RSHIFT) rightShift_ = false;
  // Fires only when the last held Shift goes: with both down, the first release queues nothing and
  // the second queues one event.
  if (wasShifted && !leftShift_ && !rightShift_) queue.push(namedKeyEvent(KeyShiftUp));
}

// Text as typed, one event per UTF-8 byte; control characters are not
// text, and Enter and Backspace come from their key presses.
void SdlInput::takeText(const char* text, InputQueue& queue) {
  for (const char* c = text; *c; ++c) {
    // Plain char may be signed, which would make the bytes of "é" (0xC3, 0xA9) negative and fail
    // the test below.
    auto byte = static_cast<unsigned char>(*c);
    if (byte >= 32 && byte != 127) queue.push(keyEvent(*c, lastKeyRepeated_, lastKeyShifted_));
  }
}

}  // namespace canvas::detail
