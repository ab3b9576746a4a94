/*
 * Queues window events for the game and holds back keys that a listener has yet to judge. A press
 * offered to the listener goes in as a marker entry with a ticket, and the KeyPress events pushed
 * right after it carry that ticket. empty() works from the front: it stops at an unanswered
 * marker, discards the events of a consumed one and lets the others through. pop() relies on it to
 * leave a readable event in front.
 */
#include "gfx/backend.h"

namespace canvas::detail {

void InputQueue::push(const XEvent& event) {
  if (event.type != KeyPress) openKey_ = 0;
  // Only a drag to the spot of the last queued one is dropped: (3,4), (3,4), (5,4) queues two
  // events.
  if (event.type == MotionDrag && !entries_.empty() && entries_.back().answer == Answer::None &&
      entries_.back().event.type == MotionDrag &&
      entries_.back().event.xbutton.x == event.xbutton.x &&
      entries_.back().event.xbutton.y == event.xbutton.y) {
    return;
  }
  entries_.push_back({event, openKey_, Answer::None, {}});
}

void InputQueue::pushKey(const KeyStroke& stroke) {
  openKey_ = 0;
  if (relays_) {
    entries_.push_back({XEvent{}, 0, Answer::Unasked, stroke});
    return;
  }
  if (!listener_) return;
  if (!stroke.pressed) {
    listener_(stroke, 0);
    return;
  }
  std::uint64_t ticket = ++lastTicket_;
  // The marker and openKey_ are in place before the listener is called, so an answer given inside
  // that call finds its ticket.
  entries_.push_back({XEvent{}, ticket, Answer::Awaited, {}});
  openKey_ = ticket;
  listener_(stroke, ticket);
}

void InputQueue::answerKey(std::uint64_t ticket, bool consumed) {
  for (Entry& entry : entries_) {
    if (entry.key == ticket && entry.answer == Answer::Awaited) {
      entry.answer = consumed ? Answer::Consumed : Answer::Passed;
      return;
    }
  }
}

void InputQueue::stopListening() {
  listener_ = nullptr;
  for (Entry& entry : entries_) {
    // A marker left awaited would block everything queued behind it.
    if (entry.answer == Answer::Awaited) entry.answer = Answer::Passed;
  }
}

void InputQueue::moveInto(InputQueue& other) {
  for (const Entry& entry : entries_) {
    if (entry.answer == Answer::Unasked) {
      other.pushKey(entry.stroke);
    } else {
      other.push(entry.event);
    }
  }
  clear();
}

void InputQueue::dropFront() {
  entries_.pop_front();
  // The count is of the oldest entries, so it shrinks as they leave the front.
  if (madeBeforeShown_ > 0) --madeBeforeShown_;
}

bool InputQueue::empty() {
  while (!entries_.empty()) {
    const Entry& front = entries_.front();
    if (front.answer == Answer::Awaited) return true;
    if (front.answer == Answer::None && (front.key == 0 || front.key != consumedKey_)) return false;
    // The ticket outlives its marker, so KeyPress events of this key are dropped even when they
    // are pushed later.
    if (front.answer == Answer::Consumed) consumedKey_ = front.key;
    dropFront();
  }
  return true;
}

bool InputQueue::pop(XEvent& event) {
  if (empty()) return false;
  event = entries_.front().event;
  dropFront();
  return true;
}

void InputQueue::dropMadeBeforeShown() {
  entries_.erase(entries_.begin(),
                 entries_.begin() + static_cast<std::ptrdiff_t>(madeBeforeShown_));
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
