// The canvas kit: a window of retained shapes with polled input.
//
// Shapes appear when constructed and vanish when destroyed; they stack in
// creation order, newest on top. Outside a frame every change repaints the
// window unless its repaintP argument is false. A repaint that changes the
// picture is shown for one display frame; one that changes nothing costs
// nothing. Destroyed shapes leave together: the next repaint, poll or wait
// shows every removal since the last one, so a screen leaves in one repaint.
//
// Input is queued by the kit and counts only on a screen that was fully
// shown when it was made: screenReady drops what came before, and from then
// on nothing is lost, whether the screen polls, waits or repaints.
//
// The program ends with status 0 from inside the next kit call that collects
// input (a poll, a wait or a repaint) once the window is closed (or
// destroyed by another program), or once the process gets SIGTERM, SIGINT
// or SIGHUP after initCanvas (a signal ignored from the start, as SIGINT in
// a shell's background job, stays ignored). So it never ends halfway through
// one of the game's own steps, and everything it holds, such as the score
// table's lock, goes with the process. A signal that comes before
// initCanvas has returned, after endOnSignals, ends the program with status
// 0 at once.
#pragma once

#include <concepts>
#include <ctime>
#include <string>

struct XButtonEvent {
  int x = 0;
  int y = 0;
};

struct XKeyEvent {
  char ch = 0;          // a byte of typed text, 13 Enter, 8 Backspace; 0 for a named key
  int key = 0;          // one of canvas::Key for a key without text, else canvas::NoKey
  bool repeat = false;  // sent again by the desktop while the key is held down
  bool shift = false;   // a Shift key was held when the key went down
};

struct XEvent {
  int type = 0;  // one of canvas::EventType
  XButtonEvent xbutton;
  XKeyEvent xkey;
};

namespace canvas {

// PressCancelled: the desktop took back a press still held (a touch it
// cancelled, a seat that went): a drag it began is dropped, picking nothing.
enum EventType { NoEvent = 0, ButtonPress, ButtonRelease, MotionDrag, KeyPress, PressCancelled };

// Keys that type no text. Shift+Tab arrives as KeyBackTab.
enum Key {
  NoKey = 0,
  KeyUp,
  KeyDown,
  KeyLeft,
  KeyRight,
  KeyHome,
  KeyEnd,
  KeyTab,
  KeyBackTab,
  KeyEscape,
  KeyShiftUp  // the last Shift key held was let go
};

// A colour outside the sixteen BGI ones, so that a keyboard focus drawn in
// it stands out from everything a screen draws itself.
constexpr int focusColor = 16;

// The first thing a program does: from here on no signal above may end it
// otherwise, however long the window takes to open.
void endOnSignals();

// Opens the window; must come before any other call of the kit but
// endOnSignals.
void initCanvas(const std::string& window_title, int width, int height);

// Frames nest; changes made inside are shown together when the outermost ends.
void beginFrame();
void endFrame();
// Ends every open frame and shows their changes at once: for a stop that
// ends the program from inside a frame.
void endAllFrames();

// Called by a screen once it is fully shown, right before its polling loop.
// Input made before its last picture was shown (during the banner, the
// screen's drawing or loading, or the teardown of the screen before) was
// made on no live screen and is dropped; input made since is kept, however
// late the game comes to this call. So are the repeats of a key still held from before, up to the
// first key pressed anew: the desktop repeats only the key pressed last, so
// until a fresh press every repeat is of a key that went down elsewhere.
void screenReady();

// Poll: takes the oldest queued input into event. When nothing is queued it
// waits, before it reports false, for as long as nothing on the window can
// change without input: until the second after the one clockTime last gave
// has begun, or, with no such reading, until input arrives. A polling loop
// so costs nothing while the player does nothing, and one that shows the
// clock sees each new second at once. The headless backend waits a virtual
// millisecond.
bool checkEvent(XEvent& event);
bool mouseButtonPressEvent(const XEvent& event);  // a left-button press
bool keyPressEvent(const XEvent& event);          // a key, with text or named
// The typed text one UTF-8 byte at a time, 13 for Enter, 8 for Backspace;
// 0 for a key without text.
char charFromEvent(const XEvent& event);
// The name of a key without text; NoKey for text and for other events.
Key keyFromEvent(const XEvent& event);

// Sleeps duration seconds (to the millisecond) while input keeps queueing;
// a negative or non-finite duration is no wait, and one past a day waits a day.
void wait(double duration);

// The game's calendar clock in whole seconds, as std::time counts them: the
// system's wall clock in the window, a virtual clock under the headless
// backend. A reading also tells the idle poll when to end (see checkEvent).
std::time_t clockTime();

// Seconds on a clock that only goes forward, at the rate of real time,
// whatever is done to the calendar clock meanwhile: for measuring how long
// something took. Its zero is arbitrary. The headless backend runs it with
// its virtual clock.
double steadyTime();

// What a shape stands for to a screen reader: the kit mirrors the screen
// on the desktop's accessibility bus. Unmarked, a text is a label, read in
// screen order, and any other shape stands for nothing. A shape in the
// focus colour marks the focus: what it lies on is focused.
enum class Role {
  Plain,
  PushButton,  // a rectangle: a push button named by the texts inside it, labelled by the
               // text whose message is the detail, if any
  Entry,       // a text: a text field, its message after the prompt, the prompt its label
  Cell,        // a text: a letter of the one table that the cells make, at its place
  ListItem,    // a text: an item of the one list that the items make
  Clock,       // a text: part of the clock, one label of the clock's texts, announced as it changes
  Pick,        // a rectangle: the cell at its place is selected, and has the detail said with it
  Mark,        // a rectangle: the cell at its place has the detail said with it
  Passage,     // a text: a line of the one read-only text that such lines make, which has the focus
};

// Where a cell, or the pick or mark of one, stands on the table: row and
// column counted from 0 at the top left. The table is what the game says,
// not what the shapes' positions suggest. A cell reads as its letter, the
// details of what lies on it, then its place counted from 1: "B picked, row
// 2, column 1".
struct CellPlace {
  int row = -1;
  int column = -1;
};

// Says message to a screen reader at once, wherever its focus is, as a
// notification, once the screen shows what it tells of: messages of one
// step of the game are said together, after what the clock says. Without
// an accessibility bus it does nothing and costs nothing.
void announce(const std::string& message);

namespace detail {
struct Shape;
}

}  // namespace canvas

// Colours are BGI palette indices 0 to 15, or canvas::focusColor; new shapes
// are black (0) and the background is white (15).
class Sprite {
 public:
  Sprite(const Sprite& other);  // a new shape on top with other's look
  // Copies the look, position and visibility; this shape stays where it is in the stacking order.
  Sprite& operator=(const Sprite& other);
  virtual ~Sprite();

  void show(bool repaintP = true);
  void hide(bool repaintP = true);
  void setColor(int color, bool repaintP = true);
  void move(double xshift, double yshift, bool repaintP = true);
  void rotate(double angle, bool repaintP = true);  // radians, clockwise, about the centre
  void scale(double factor, bool repaintP = true);  // about the centre
  void imprint(bool repaintP = true);               // draws the look into the background for good
  void raise(bool repaintP = true);  // on top of every shape again; allocates nothing
  // Tells a screen reader what the shape stands for; assignment keeps it.
  void setRole(canvas::Role role, const std::string& detail = "");
  // The same, for a Cell, a Pick or a Mark, with the cell's place.
  void setRole(canvas::Role role, canvas::CellPlace place, const std::string& detail = "");

 protected:
  explicit Sprite(canvas::detail::Shape look);
  canvas::detail::Shape& look();

 private:
  canvas::detail::Shape* shape_;  // owned by the scene, released in the destructor
};

// Text is centred: its left edge at cx minus half its width, its top at cy - 8,
// drawn on a white cell 16 pixels high. Numbers are shown like printf's "%g".
class Text : public Sprite {
 public:
  Text();
  Text(double cx, double cy, const std::string& message);
  Text(double cx, double cy, double number);
  // A letter must be passed as a string, not shown as its character code.
  template <class T>
  requires std::same_as<T, char> Text(double cx, double cy, T letter)
  = delete;

  void reset(double cx, double cy, const std::string& message);
  void reset(double cx, double cy, double number);
  template <class T>
  requires std::same_as<T, char>
  void reset(double cx, double cy, T letter) = delete;
};

// A 2-pixel outline, never filled, centred on (cx, cy).
class Rectangle : public Sprite {
 public:
  Rectangle();
  Rectangle(double cx, double cy, double width, double height);
};

class Circle : public Sprite {
 public:
  Circle();
  Circle(double cx, double cy, double radius);
};

class Line : public Sprite {
 public:
  Line();
  Line(double x1, double y1, double x2, double y2);
};
