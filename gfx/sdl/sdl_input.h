// SDL's mouse and keyboard events as the kit's own input records.
#pragma once

#include <SDL.h>

#include <deque>
#include <functional>

#include "gfx/backend.h"
#include "gfx/placement.h"

namespace canvas::detail {

class SdlInput {
 public:
  // Where a window coordinate lands in the game's units.
  using ToUnits = std::function<Point(int windowX, int windowY)>;

  // Queues what a mouse or keyboard event means to the game.
  void take(const SDL_Event& event, InputQueue& queue, const ToUnits& toUnits);
  // The windowing system's word, sent before SDL's own event for the key,
  // that Shift is in effect for the next key although no Shift key is
  // held: latched, as Sticky Keys do.
  void noteSystemShift(bool shifted) { systemShift_ = shifted; }
  // The windowing system's own record of a key, read as SDL queues the
  // message it comes in, before SDL's key event: queued with the message
  // when SDL's queue reaches it, so that the key's events follow it.
  void noteStroke(const KeyStroke& stroke) { strokes_.push_back(stroke); }

 private:
  void takeKey(const SDL_KeyboardEvent& key, InputQueue& queue);
  void takeKeyUp(const SDL_KeyboardEvent& key, InputQueue& queue);
  void takeText(const char* text, InputQueue& queue);

  // SDL sends a key's text after its key event, which alone tells whether
  // the desktop's repeat sent it and whether Shift was held.
  bool lastKeyRepeated_ = false;
  bool lastKeyShifted_ = false;
  bool leftShift_ = false;
  bool rightShift_ = false;
  bool systemShift_ = false;  // for the next key only
  std::deque<KeyStroke> strokes_;
};

}  // namespace canvas::detail
