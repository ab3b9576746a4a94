// Test control of the canvas kit: a headless backend with a virtual clock,
// input pushed by the test, a hook for empty polls, and ways to look at the
// picture. Used by the test suite and the screenshot script only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gfx/headless/stuck.h"

namespace canvas::testing {

// Installs a fresh headless kit: no window, empty scene, white background,
// empty input queue, virtual clock at its epoch. Call it before initCanvas;
// no shape may be alive. initCanvas then records its title and size. The
// picture is drawn at the scale given, in device pixels per window unit.
void useHeadless(double scale = 1);
// Draws everything again at another scale, as a resized window does.
void rescale(double scale);

// Input, delivered in the order pushed. Only the left button (1) makes
// press events; other buttons are dropped as a window would drop them.
void pressAt(int x, int y, int button = 1);
void releaseAt(int x, int y, int button = 1);
void dragTo(int x, int y);
// The desktop takes back the press held (a touch it cancelled).
void cancelPress();
// One byte of UTF-8 text, 13 Enter, 8 Backspace; repeat as the desktop's
// key repeat sends it while the key is held, shift with a Shift key held.
void typeKey(char ch, bool repeat = false, bool shift = false);
// A key without text: one of canvas::Key.
void pressKey(int key, bool repeat = false, bool shift = false);
void releaseShift();  // the last Shift key held is let go
// Sends the window-close request: the next kit call ends the process with status 0.
void closeWindow();

// Runs whenever the game polls an empty queue, after the virtual clock has
// moved on by the poll's millisecond. It may push input, move the clock or
// look at the scene. Replaced by each call; an empty function removes it.
void onIdle(std::function<void()> hook);

// Stuck (gfx/headless/stuck.h) is thrown from a poll when the game has
// polled an empty queue for this many virtual seconds with no input pushed
// meanwhile: the test would otherwise wait forever.
void setStuckAfter(double virtualSeconds);  // default 600

// Runs after each shown frame, to follow an animation step by step.
void onFrame(std::function<void()> hook);

// The virtual clock, in seconds since useHeadless. Waits move it by their
// duration, each shown frame by 1/60 s, each empty poll by 1 ms. It drives
// the calendar clock and the steady clock alike.
double elapsed();
void advance(double seconds);
// Sets the calendar clock forward, or back when negative, as a player or a
// time service may; the steady clock goes on as it was.
void shiftWallClock(double seconds);

// What is on screen.
struct ShapeInfo {
  std::string kind;              // "text", "rectangle", "circle", "line"
  double x = 0, y = 0;           // centre
  double width = 0, height = 0;  // rectangle size, text cell size, circle diameter, line extent
  double angle = 0;              // radians turned so far
  int color = 0;
  std::string text;  // the message of a text
  bool visible = true;
};
std::vector<ShapeInfo> liveShapes();     // every shape alive, bottom to top
std::vector<ShapeInfo> visibleShapes();  // the visible ones, bottom to top
std::vector<ShapeInfo> visibleTexts();   // visible texts with a non-empty message

// What a screen reader is told the screen holds, as the kit puts it on the
// accessibility bus: a frame, and in it, in screen order, push buttons,
// labels, the text field, the table of letter cells, the list and the clock.
struct AccessibleInfo {
  std::string role;  // "frame", "push button", "label", "text", "table", "table cell",
                     // "list", "list item"; the clock is a "label" that is live
  std::string name;
  std::string text;  // what a text field holds
  bool focused = false, selected = false, live = false;
  int row = -1, column = -1;  // a table cell's
  std::string labelledBy;     // a button's label, as " by 'its name'"
  std::vector<AccessibleInfo> children;
};
AccessibleInfo accessibleTree();
// What the game announced (canvas::announce) since the last call, in order.
std::vector<std::string> takeAnnouncements();

// The picture as the next poll shows it: removals not yet shown are shown
// first, which takes a frame as it would in the game.
std::uint32_t pixel(int x, int y);          // 0xRRGGBB, in device pixels
bool snapshot(const std::string& pngPath);  // writes the picture as a PNG

int framesShown();  // repaints that changed the picture, since useHeadless
std::string windowTitle();
int windowWidth();  // in units, as initCanvas was given
int windowHeight();
int pictureWidth();  // in device pixels
int pictureHeight();

// Repaints the whole window as if every shape had changed. For benchmarks.
void repaintAll();

}  // namespace canvas::testing
