#include "gfx/backend.h"

namespace canvas::detail {

void InputQueue::push(const XEvent& event) {
  if (event.type == MotionDrag && !events_.empty() && events_.back().type == MotionDrag &&
      events_.back().xbutton.x == event.xbutton.x && events_.back().xbutton.y == event.xbutton.y) {
    return;
  }
  events_.push_back(event);
}

bool InputQueue::pop(XEvent& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  if (madeBeforeShown_ > 0) --madeBeforeShown_;
  return true;
}

void InputQueue::dropMadeBeforeShown() {
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(madeBeforeShown_));
  madeBeforeShown_ = 0;
}

namespace {
XEvent mouseEvent(int type, int x, int y) {
  XEvent event;
  event.type = type;
  event.xbutton = {x, y};
  return event;
}
}  // namespace

XEvent pressEvent(int x, int y) { return mouseEvent(ButtonPress, x, y); }
XEvent releaseEvent(int x, int y) { return mouseEvent(ButtonRelease, x, y); }
XEvent dragEvent(int x, int y) { return mouseEvent(MotionDrag, x, y); }
XEvent cancelEvent() { return mouseEvent(PressCancelled, 0, 0); }

namespace {
XEvent keyboardEvent(char ch, int key, bool repeat, bool shift) {
  XEvent event;
  event.type = KeyPress;
  event.xkey.ch = ch;
  event.xkey.key = key;
  event.xkey.repeat = repeat;
  event.xkey.shift = shift;
  return event;
}
}  // namespace

XEvent keyEvent(char ch, bool repeat, bool shift) {
  return keyboardEvent(ch, NoKey, repeat, shift);
}
XEvent namedKeyEvent(int key, bool repeat, bool shift) {
  return keyboardEvent(0, key, repeat, shift);
}

}  // namespace canvas::detail
