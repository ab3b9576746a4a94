// The one way a screen waits for its player: left presses on its buttons,
// and the keys that move a focus between them and press the focused one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gfx/canvas.h"

// A place the keyboard focus can rest: a button's box, centre and size, or
// (0 by 0) an area that the screen serves itself, as the board is.
struct focusstop {
  int x = 0, y = 0, w = 0, h = 0;
  bool isarea() const { return w == 0; }
};

constexpr int nochoice = -1;  // the event chose nothing
constexpr int nottaken = -2;  // the area left the event to the buttons

// A ring in the focus colour inside a box (centre and size), made on first
// use and only hidden after; the menu's buttons and the board's cursor use it.
void showring(std::optional<Rectangle>& ring, double cx, double cy, double w, double h, bool shown);

// What a screen offers. Its choices are the indices of its stops, which
// come in Tab order.
struct pressscreen {
  std::vector<focusstop> stops;
  // The stop whose zone takes a left press at (x, y), or nochoice.
  std::function<int(int x, int y)> band;
  // Whether a stop takes presses and the focus now; all do when unset.
  std::function<bool(int stop)> live;
  bool arrowsmove = false;         // Up and Down move the focus as Shift+Tab and Tab do
  int escapechoice = nochoice;     // the stop that Escape presses
  std::string hotkeys;             // the letter at i, in either case, chooses stop i
  std::function<void()> eachpass;  // runs before every poll
  // The screen's areas, if it has any: the stops that it serves itself.
  // The first sees every mouse event first, and each every key while it
  // holds the focus (focusshown tells whether its cursor is drawn). It
  // returns a choice, nochoice when it took the event, or nottaken.
  std::function<int(int stop, const XEvent& e, bool focusshown)> area;
  // Draws or hides an area's own cursor as its focus is shown or not.
  std::function<void(int stop, bool shown)> showarea;
};

// The keys that act on the focus: the arrows, Tab, Shift+Tab, Home, End,
// Enter and Space. While the focus is hidden and the player has clicked
// nothing on the screen, the first of them only shows it, so that no key
// acts where the player cannot know it would.
bool focuskey(const XEvent& e);

// Whether the choice that left the last screen was made by a key, so that
// the next screen, or the one returned to, shows its focus at once to a
// player of the keys and only to them. A screen that is left by its own
// loop notes how.
bool lastchoicebykey();
void notechoice(bool bykey);

// For a screen of typed text, which only Enter leaves (the name's entry):
// the next screen shows its focus only to a player of the keys, one who
// reached this screen by a key or used the focus keys on the screen before.
void notetextscreenleft();

// The focus starts on the first stop. It is drawn at once on a screen
// reached by a key, and otherwise once the player has used a key of the
// screen; a press hides it again and puts it on what it hit, a button or
// the area, where the next key acts. While it is drawn, Tab and the
// screen's arrows move it, wrapping around, and Enter and Space press the
// focused button as a click on it would. Keys repeated by a held key only
// move.
class pressloop {
 public:
  explicit pressloop(pressscreen screen);
  pressloop(const pressloop&) = delete;
  pressloop& operator=(const pressloop&) = delete;

  // Polls until a press or a key makes a choice and returns it. The screen
  // must be fully shown at the first call: input made before it is dropped.
  int next();
  pressscreen& screen() { return s_; }
  // For a screen that hides itself while another runs and then comes back:
  // leave hides the focus, to be called with the screen's own hiding; back
  // puts it on the stop last chosen, drawn if the other screen was left by
  // a key. Input made in between is dropped at the next poll.
  void leave();
  void back();

 private:
  int take(const XEvent& e);
  int takemouse(const XEvent& e);
  int takekey(const XEvent& e);
  void takenbyarea();
  int firstarea() const;
  void step(int direction);
  int nextlive(int from, int direction) const;
  bool live(int stop) const;
  void setfocus(int stop, bool shown);

  pressscreen s_;
  int at_ = 0;
  bool shown_ = false;
  bool ready_ = false;
  bool clicked_ = false;           // a press hit a button or the area: keys act from there
  bool focuskeys_ = false;         // the player used a focus key on the screen
  std::optional<Rectangle> ring_;  // made when first shown, so a mouse player never has one
};

// Polls until a left press lands inside the box x left..right, y
// top..bottom (bounds inclusive), or a key presses the screen's one button,
// which that box is: Escape at any time, Enter or Space on the shown focus.
void waitforpressin(int left, int top, int right, int bottom);
