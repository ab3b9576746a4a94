// What the kit needs from the platform: show pixels, collect input, sleep,
// and tell the time. The window and the headless backend are the two kinds.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "gfx/canvas.h"
#include "gfx/placement.h"
#include "gfx/scene/shape.h"

namespace canvas::detail {

// A key as the keyboard sent it, going down or up: what a screen reader
// knows its own commands by, X11's keycode, keysym and modifier mask (on
// Wayland too, as xkbcommon gives them), and its text as a toolkit passes
// it: what it types when that is a visible character, else its keysym's
// name ("Return", "KP_Enter", "Insert").
struct KeyStroke {
  bool pressed = true;
  unsigned keycode = 0;
  unsigned keysym = 0;
  // X11's eight modifier bits, and Num Lock in effect as bit 14, which is
  // where the accessibility registry tells screen readers of it (Orca's
  // keypad is its own only with Num Lock off).
  unsigned modifiers = 0;
  std::string text;
};
constexpr unsigned kNumLockInEffect = 1u << 14;

// Input in arrival order. A drag to the point the last one reached is
// dropped: several device pixels make one unit, and the game follows every
// point a drag passes, so no other drag may be merged away.
//
// With a key listener (a screen reader), each key stroke is handed to it as
// it arrives, and a pressed key's events wait in the queue, with all that
// came after them, until the listener answers: a key it takes as its own
// never reaches the game.
class InputQueue {
 public:
  // Called with a stroke and the ticket to answer it by; a key let go is
  // only told of, with ticket 0, and waits for no answer.
  using KeyListener = std::function<void(const KeyStroke& stroke, std::uint64_t ticket)>;

  void push(const XEvent& event);
  // A key stroke; the key presses pushed after it, up to the next stroke or
  // other input, are its own.
  void pushKey(const KeyStroke& stroke);
  void listenToKeys(KeyListener listener) { listener_ = std::move(listener); }
  // No listener from now on: the keys still awaiting its word go to the game.
  void stopListening();
  // The listener's word on a stroke: a consumed key's own events are dropped.
  void answerKey(std::uint64_t ticket, bool consumed);
  // A queue that only gathers input for another keeps its strokes for that
  // one's listener.
  void relayKeys() { relays_ = true; }
  // Moves everything queued to the end of another queue, as if pushed there.
  void moveInto(InputQueue& other);
  bool pop(XEvent& event);
  // Nothing the game can have now: the queue is empty, or what it holds
  // waits for a listener's answer.
  bool empty();
  // Anything at all queued, answered or not.
  bool holdsAnything() const { return !entries_.empty(); }
  void clear() {
    entries_.clear();
    madeBeforeShown_ = 0;
  }
  // Notes that everything queued so far was made before the picture that
  // is about to be shown.
  void markShown() { madeBeforeShown_ = entries_.size(); }
  // Drops what was made before the last picture shown, and keeps what came
  // after it, however late the game comes to read it.
  void dropMadeBeforeShown();

 private:
  enum class Answer { None, Unasked, Awaited, Passed, Consumed };
  struct Entry {
    XEvent event;
    std::uint64_t key = 0;         // the stroke it is, or whose event it is
    Answer answer = Answer::None;  // a stroke's; None for an event
    KeyStroke stroke;              // an unasked one's, for the queue it goes on to
  };
  void dropFront();

  std::deque<Entry> entries_;
  std::size_t madeBeforeShown_ = 0;
  KeyListener listener_;
  bool relays_ = false;
  std::uint64_t lastTicket_ = 0;
  std::uint64_t openKey_ = 0;      // the stroke the next key presses belong to
  std::uint64_t consumedKey_ = 0;  // the last stroke taken, whose late events go too
};

XEvent pressEvent(int x, int y);
XEvent releaseEvent(int x, int y);
XEvent dragEvent(int x, int y);
XEvent cancelEvent();
XEvent keyEvent(char ch, bool repeat = false, bool shift = false);
XEvent namedKeyEvent(int key, bool repeat = false, bool shift = false);

// The window is width by height units, the game's coordinates. The picture
// is drawn at a scale, in device pixels per unit, that the backend chooses
// from the desktop's setting and the window's size; presses reach the queue
// in units.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual void open(const std::string& title, int width, int height) = 0;
  // The scale the picture is to be drawn at now.
  virtual double scale() const = 0;
  // Called by the backend, from any call that collects input, when the
  // scale changes; the kit then draws everything again and attaches it.
  std::function<void(double scale)> rescaled;
  // The picture that the backend shows from now on, width by height device
  // pixels, shown whole now and whenever the platform asks for it again.
  virtual void attach(const std::uint32_t* pixels, int width, int height) = 0;
  // A window that keeps the picture only in its own buffers, so that it is
  // not held twice: the kit keeps none, and paints the picture's part within
  // a region (device pixels) into rows stride pixels apart from origin, the
  // picture's top left, giving back the part it changed.
  virtual bool keepsPicture() const { return false; }
  std::function<Rect(Rect region, std::uint32_t* origin, int stride)> paint;
  // For such a window, the part of the picture within region drawn, not yet
  // shown; what changed (the whole region while it cannot tell).
  virtual Rect drawFrame(Rect region) { return region; }
  // Shows the changed part of the picture for one display frame.
  virtual void present(const std::uint32_t* pixels, Rect changed, InputQueue& queue) = 0;
  // Moves pending input into the queue without blocking.
  virtual void pump(InputQueue& queue) = 0;
  // The idle poll: waits for input, but no longer than until the second
  // after the one that wallClock last gave has begun.
  virtual void idle(InputQueue& queue) = 0;
  // Sleeps while input keeps queueing.
  virtual void sleep(double seconds, InputQueue& queue) = 0;
  virtual std::time_t wallClock() = 0;
  // Where the picture's top left is on the screen, in device pixels, where
  // the window system tells a window that.
  virtual std::optional<Point> screenOrigin() const { return std::nullopt; }
  // Seconds on a clock that never goes back, whatever is done to the wall
  // clock: for measuring how long something took.
  virtual double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace canvas::detail
