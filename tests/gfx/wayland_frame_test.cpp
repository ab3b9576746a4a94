// The frame the kit draws on Wayland, driven by sequences of pointer and
// touch events against a fake host that records what the frame asks of the
// shell and of its surfaces, with the game's own events from the touch.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gfx/wayland/touch.h"
#include "gfx/wayland/window_frame.h"

using namespace canvas::detail::wayland;
using canvas::detail::Point;
using Log = std::vector<std::string>;

namespace {

// Stand-ins for the game's surface and the frame's two: only their
// addresses are compared.
char surfaces[3];
// Elements of one array have distinct, non-null addresses, which is what the comparisons need.
// There is no real wl_surface behind them, so they must not reach a libwayland call.
wl_surface* const kGrid = reinterpret_cast<wl_surface*>(&surfaces[0]);
wl_surface* const kTitle = reinterpret_cast<wl_surface*>(&surfaces[1]);
wl_surface* const kMargin = reinterpret_cast<wl_surface*>(&surfaces[2]);

// The words for the lit button in the looks log. A part without a case here reads as "none", the
// same as no button.
const char* partName(TitlePart part) {
  switch (part) {
    case TitlePart::Minimise:
      return "minimise";
    case TitlePart::Maximise:
      return "maximise";
    case TitlePart::Close:
      return "close";
    default:
      return "none";
  }
}

// Stands in for the shell and keeps two logs: requests in the order they were made, and the bar's
// successive looks. Keeping them apart lets the sequence tests compare requests without listing
// every change of highlight.
class FakeHost : public FrameHost {
 public:
  bool usable() const override { return true; }
  // The game's surface, a null one and a stranger all come out as None, so the frame treats them
  // as not its own.
  FramePiece pieceOf(const wl_surface* surface) const override {
    if (surface == kTitle) return FramePiece::Title;
    if (surface == kMargin) return FramePiece::Margin;
    return FramePiece::None;
  }
  // Turns a look into a line such as "500 close held". The unnamed last argument is left out of
  // the line, so these tests say nothing about it.
  void showTitle(const TitleLook& look, int width, double) override {
    std::string shown = std::to_string(width) + " " + partName(look.hovered) +
                        (look.pressed ? " held" : "") + (look.maximized ? " maximised" : "");
    // A look equal to the last one is dropped, so the log lists changes and not redraws. The
    // comparison goes back one entry, so a look that returns after another is listed again.
    if (looks.empty() || looks.back() != shown) looks.push_back(shown);
  }
  // Unlike a look, hiding is recorded on every call, so a second hide in a row would show up as an
  // extra entry.
  void hideTitle() override { looks.push_back("hidden"); }
  bool hasMargin() const override { return true; }
  void showMargin(int width, int height) override {
    // Recorded without dropping repeats. That is how the case that lays out the same size twice
    // can expect an empty log: a needless call would appear here.
    log.push_back("margin " + std::to_string(width) + "x" + std::to_string(height));
  }
  void hideMargin() override { log.push_back("no margin"); }
  // Leaves no trace, so a change in when the frame commits does not fail these tests.
  void commitWindow() override {}
  void move(std::uint32_t serial) override { log.push_back("move " + std::to_string(serial)); }
  // The edges are the bits of xdg_toplevel's resize_edge: top 1, bottom 2, left 4, right 8. A
  // corner is the sum of two, so 5 is top left and 10 is bottom right.
  void resize(std::uint32_t serial, std::uint32_t edges) override {
    log.push_back("resize " + std::to_string(serial) + " edges " + std::to_string(edges));
  }
  void showMenu(std::uint32_t serial, int x, int y) override {
    log.push_back("menu " + std::to_string(serial) + " at " + std::to_string(x) + "," +
                  std::to_string(y));
  }
  void toggleMaximized() override { log.push_back("maximise"); }
  void minimize() override { log.push_back("minimise"); }
  void close() override { log.push_back("close"); }

  Log log;    // the requests, and the game's events from the touch
  Log looks;  // the bar as shown: its width, the lit button, held or not
};

// Writes an event as its kind and whole coordinates, such as "press 120,250". A type not listed
// becomes "other ", so an unexpected event fails the comparison and does not vanish.
std::string describe(const XEvent& e) {
  const char* kind = e.type == canvas::ButtonPress      ? "press "
                     : e.type == canvas::ButtonRelease  ? "release "
                     : e.type == canvas::MotionDrag     ? "drag "
                     : e.type == canvas::PressCancelled ? "cancelled"
                                                        : "other ";
  // A cancel is compared by its kind alone, without coordinates.
  if (e.type == canvas::PressCancelled) return kind;
  return kind + std::to_string(e.xbutton.x) + "," + std::to_string(e.xbutton.y);
}

// One event of a sequence. Pointer events name the frame's piece; touch
// events name the surface, as the seat hands them on.
struct Step {
  // Layout, Pointer, Leave and Button go straight to the frame. Down, Motion, Up and Cancel go
  // through TouchInput, which passes the frame its share and gives the game the rest. The makers
  // below fill a Step by position, so a new field in the middle would shift their values.
  enum Kind { Layout, Pointer, Leave, Button, Down, Motion, Up, Cancel } kind;
  double x = 0, y = 0;  // a point; a layout's size
  // Read for Pointer and Down. The other kinds leave it null.
  wl_surface* surface = nullptr;
  std::uint32_t code = 0;  // a button; a touch point's id
  bool pressed = false;
  std::uint32_t serial = 0, time = 0;
};

// The casts are needed because braces refuse to narrow a variable int to double. Fixture::run
// casts back to int, and no window size here loses anything on the way.
Step sized(int width, int height) { return {Step::Layout, double(width), double(height)}; }
// The point is in the surface's own coordinates, so the same x and y mean different places on the
// title, the margin and the grid.
Step at(wl_surface* surface, double x, double y) { return {Step::Pointer, x, y, surface}; }
Step leave() { return {Step::Leave}; }
Step press(std::uint32_t code, std::uint32_t serial, std::uint32_t time) {
  return {Step::Button, 0, 0, nullptr, code, true, serial, time};
}
// The serial stays 0: the cases expect a move, resize or menu to carry the serial of a press, so a
// 0 in the log would show that the wrong event's was used.
Step release(std::uint32_t code, std::uint32_t time) {
  return {Step::Button, 0, 0, nullptr, code, false, 0, time};
}
// The id defaults to 0, so sequences with one finger leave it out, and a second finger is given as
// 1.
Step down(wl_surface* surface, double x, double y, std::uint32_t serial, std::uint32_t time,
          std::uint32_t id = 0) {
  return {Step::Down, x, y, surface, id, true, serial, time};
}
// As in the Wayland protocol, a motion names no surface. Its point stays relative to the surface
// where that id went down, even when the finger has left it.
Step moved(double x, double y, std::uint32_t id = 0) { return {Step::Motion, x, y, nullptr, id}; }
// An up carries no position either, so a release is expected at the last known point: after a drag
// to 160,251 the game reads "release 160,251".
Step up(std::uint32_t time, std::uint32_t id = 0) {
  return {Step::Up, 0, 0, nullptr, id, false, 0, time};
}
Step cancel() { return {Step::Cancel}; }

// A 500x600 window, active and floating, its bar above it at -28 on the
// game's surface and the margin 8 around both: close is at 472 to 500 on
// the bar, maximise at 444, minimise at 416.
struct Fixture {
  // The order of these members matters. The frame takes the host by reference and the touch input
  // takes the frame's address, so each must be built after what it uses. The event callback also
  // captures this, so a Fixture must not be copied or moved.
  FakeHost host;
  WindowFrame frame{host, "Letrivo"};
  TouchInput touch{kGrid, &frame,
                   [](double x, double y) {
                     // Maps a surface point to the game's point one to one, dropping fractions, so
                     // the coordinates in the grid cases can be read off the steps directly.
                     return Point{int(x), int(y)};
                   },
                   [this](const XEvent& e) { host.log.push_back(describe(e)); }};
  // Kept between steps. A test that changes a flag must lay the frame out again before the frame
  // is told of it.
  ToplevelState state;

  // Lays out the starting window, then clears both logs, so whatever that first layout records is
  // not part of a case's expectation.
  Fixture() {
    state.active = true;
    frame.layout(state, 500, 600, 1);
    host.log.clear();
    host.looks.clear();
  }
  // Hands one step to the frame or the touch input, reading the fields that its kind uses and
  // ignoring the rest.
  void run(const Step& s) {
    switch (s.kind) {
      case Step::Layout:
        // The layout uses the state as it is now, so a Layout step changes the size and keeps the
        // flags.
        frame.layout(state, int(s.x), int(s.y), 1);
        break;
      case Step::Pointer:
        frame.pointerAt(s.surface, s.x, s.y);
        break;
      case Step::Leave:
        frame.pointerLeft();
        break;
      case Step::Button:
        frame.button(s.code, s.pressed, s.serial, s.time);
        break;
      case Step::Down:
        // The shared code field is unsigned for button codes, while touch ids are signed, hence
        // the cast here and for motion and up.
        touch.down(static_cast<std::int32_t>(s.code), s.surface, s.x, s.y, s.serial, s.time);
        break;
      case Step::Motion:
        touch.motion(static_cast<std::int32_t>(s.code), s.x, s.y);
        break;
      case Step::Up:
        touch.up(static_cast<std::int32_t>(s.code), s.time);
        break;
      case Step::Cancel:
        touch.cancel();
        break;
    }
  }
};

// The requests are the whole log in order, not a subset: an empty list means that the steps must
// cause no request and no game event.
struct Case {
  const char* what;
  std::vector<Step> steps;
  Log requests;
};

// The limits show in pairs. Presses at 1000 and 1400 maximise, at 1000 and 1401 they do not; 4
// across and 4 down still pairs, 6 across does not. Across the wrap, 0x40 minus 0xffffff00 is
// 0x140 in 32 bits, or 320 ms. A maximise uses up its pair, so a third press 100 ms later moves.
// The menu's y is 10 - 28 = -18. On the margin surface the window starts at 8, so its right strip
// runs from 508 to 516 and x 512 is in it.
const Case kPointerCases[] = {
    {"a click on close",
     {at(kTitle, 486, 14), press(BTN_LEFT, 7, 0), release(BTN_LEFT, 90)},
     {"close"}},
    {"a click on maximise",
     {at(kTitle, 450, 2), press(BTN_LEFT, 7, 0), release(BTN_LEFT, 90)},
     {"maximise"}},
    {"a click on minimise",
     {at(kTitle, 416, 27), press(BTN_LEFT, 7, 0), release(BTN_LEFT, 90)},
     {"minimise"}},
    {"pressed on close, let go over maximise",
     {at(kTitle, 486, 14), press(BTN_LEFT, 7, 0), at(kTitle, 460, 14), release(BTN_LEFT, 90)},
     {}},
    {"pressed on minimise, let go over the bar",
     {at(kTitle, 420, 14), press(BTN_LEFT, 7, 0), at(kTitle, 300, 14), release(BTN_LEFT, 90)},
     {}},
    {"pressed on close, out and back over it",
     {at(kTitle, 486, 14), press(BTN_LEFT, 7, 0), at(kTitle, 300, 14), at(kTitle, 480, 10),
      release(BTN_LEFT, 90)},
     {"close"}},
    {"pressed on close, left the bar, let go",
     {at(kTitle, 486, 14), press(BTN_LEFT, 7, 0), leave(), release(BTN_LEFT, 90)},
     {}},
    {"the right button on close",
     {at(kTitle, 486, 14), press(BTN_RIGHT, 7, 0), release(BTN_RIGHT, 90)},
     {}},
    {"a press on the bar moves, with its serial",
     {at(kTitle, 200, 14), press(BTN_LEFT, 7, 0)},
     {"move 7"}},
    {"a double press maximises",
     {at(kTitle, 200, 14), press(BTN_LEFT, 7, 1000), release(BTN_LEFT, 1080),
      press(BTN_LEFT, 8, 1250)},
     {"move 7", "maximise"}},
    {"a double press 4 apart maximises",
     {at(kTitle, 200, 14), press(BTN_LEFT, 7, 1000), at(kTitle, 204, 14), press(BTN_LEFT, 8, 1400)},
     {"move 7", "maximise"}},
    {"a double press 4 across and 4 down maximises",
     {at(kTitle, 200, 14), press(BTN_LEFT, 7, 1000), at(kTitle, 204, 18), press(BTN_LEFT, 8, 1400)},
     {"move 7", "maximise"}},
    {"a third press moves again",
     {at(kTitle, 200, 14), press(BTN_LEFT, 7, 1000), press(BTN_LEFT, 8, 1200),
      press(BTN_LEFT, 9, 1300)},
     {"move 7", "maximise", "move 9"}},
    {"two presses 401 ms apart each move",
     {at(kTitle, 200, 14), press(BTN_LEFT, 7, 1000), press(BTN_LEFT, 8, 1401)},
     {"move 7", "move 8"}},
    {"two presses 6 apart each move",
     {at(kTitle, 200, 14), press(BTN_LEFT, 7, 1000), at(kTitle, 206, 14), press(BTN_LEFT, 8, 1100)},
     {"move 7", "move 8"}},
    {"a double press across the clock's wrap",
     {at(kTitle, 200, 14), press(BTN_LEFT, 7, 0xffffff00), press(BTN_LEFT, 8, 0x40)},
     {"move 7", "maximise"}},
    // The menu's place is on the game's surface, which the bar sits above.
    {"the right button on the bar opens the menu there",
     {at(kTitle, 100, 10), press(BTN_RIGHT, 7, 0)},
     {"menu 7 at 100,-18"}},
    {"the margin's corner resizes",
     {at(kMargin, 3, 3), press(BTN_LEFT, 7, 0)},
     {"resize 7 edges 5"}},
    {"the margin's right side resizes",
     {at(kMargin, 512, 300), press(BTN_LEFT, 7, 0)},
     {"resize 7 edges 8"}},
    // Laid out again after a resize: the margin around the new size, and
    // the buttons at the new right edge.
    {"after a resize, close at the new right edge",
     {sized(600, 700), at(kTitle, 590, 14), press(BTN_LEFT, 7, 0), release(BTN_LEFT, 90)},
     {"margin 600x700", "close"}},
    {"after a resize, the old close is bar",
     {sized(600, 700), at(kTitle, 486, 14), press(BTN_LEFT, 7, 0)},
     {"margin 600x700", "move 7"}},
    {"after a resize, the margin's new right side",
     {sized(600, 700), at(kMargin, 612, 300), press(BTN_LEFT, 7, 0)},
     {"margin 600x700", "resize 7 edges 8"}},
    {"the same size again lays nothing out", {sized(500, 600), sized(500, 600)}, {}},
};

// A finger may wander before it drags: 5 across and 4 down is still a tap, while 9 across or 9
// down moves the window, once, with the down's serial. Double taps are timed from down to down:
// 1000 to 1401 is too long, though the gap from the first up at 1050 is just 351 ms. On the
// margin, x 510 is past 508 and y 640 is past 8 + 28 + 600 = 636, so both edges count: 2 + 8 = 10.
// Reusing the driving point's id starts a new press with no release or cancel for the old one.
const Case kTouchCases[] = {
    {"a tap on close", {down(kTitle, 486, 14, 5, 0), up(60)}, {"close"}},
    {"a tap on maximise", {down(kTitle, 450, 14, 5, 0), up(60)}, {"maximise"}},
    {"a tap on minimise", {down(kTitle, 430, 14, 5, 0), up(60)}, {"minimise"}},
    {"down on close, up over maximise", {down(kTitle, 486, 14, 5, 0), moved(460, 14), up(60)}, {}},
    {"down on close, off and back",
     {down(kTitle, 486, 14, 5, 0), moved(300, 14), moved(490, 20), up(60)},
     {"close"}},
    {"down on close, cancelled", {down(kTitle, 486, 14, 5, 0), cancel(), up(60)}, {}},
    {"a tap on the bar does nothing", {down(kTitle, 200, 14, 5, 0), moved(205, 18), up(60)}, {}},
    {"a drag on the bar moves, with the touch-down serial",
     {down(kTitle, 200, 14, 5, 0), moved(205, 14), moved(209, 14), moved(230, 20), up(300)},
     {"move 5"}},
    {"a drag down from the bar moves",
     {down(kTitle, 200, 14, 5, 0), moved(200, 23), moved(200, 60)},
     {"move 5"}},
    {"a double tap on the bar maximises",
     {down(kTitle, 200, 14, 5, 1000), up(1050), down(kTitle, 203, 12, 6, 1200), up(1260)},
     {"maximise"}},
    {"two taps 401 ms apart do nothing",
     {down(kTitle, 200, 14, 5, 1000), up(1050), down(kTitle, 200, 14, 6, 1401), up(1460)},
     {}},
    {"two taps 6 apart do nothing",
     {down(kTitle, 200, 14, 5, 1000), up(1050), down(kTitle, 206, 14, 6, 1100), up(1160)},
     {}},
    {"the margin's corner resizes at once",
     {down(kMargin, 510, 640, 5, 0), up(60)},
     {"resize 5 edges 10"}},
    {"after a resize, a tap on the new close",
     {sized(600, 700), down(kTitle, 590, 14, 5, 0), up(60)},
     {"margin 600x700", "close"}},
    {"a tap on the grid",
     {down(kGrid, 120, 250, 5, 0), up(60)},
     {"press 120,250", "release 120,250"}},
    {"a drag on the grid",
     {down(kGrid, 120, 250, 5, 0), moved(130, 250), moved(160, 251), up(60)},
     {"press 120,250", "drag 130,250", "drag 160,251", "release 160,251"}},
    {"a second touch point is not the game's",
     {down(kGrid, 120, 250, 5, 0), down(kGrid, 300, 300, 6, 10, 1), moved(310, 300, 1),
      moved(130, 250), up(20, 1), up(60)},
     {"press 120,250", "drag 130,250", "release 130,250"}},
    {"a second touch point on close does not close",
     {down(kGrid, 120, 250, 5, 0), down(kTitle, 486, 14, 6, 10, 1), up(20, 1), up(60)},
     {"press 120,250", "release 120,250"}},
    {"a cancelled drag on the grid",
     {down(kGrid, 120, 250, 5, 0), moved(160, 250), cancel(), moved(200, 250), up(60)},
     {"press 120,250", "drag 160,250", "cancelled"}},
    {"after a cancel a new touch drives",
     {down(kGrid, 120, 250, 5, 0), cancel(), down(kGrid, 50, 60, 6, 90, 1), up(100, 1)},
     {"press 120,250", "cancelled", "press 50,60", "release 50,60"}},
    // The compositor keeps a touch it moves or resizes by, its up too.
    {"after a drag moved the window, the next touch drives",
     {down(kTitle, 200, 14, 5, 0), moved(240, 20), down(kGrid, 100, 100, 6, 500, 1), up(600, 1)},
     {"move 5", "press 100,100", "release 100,100"}},
    {"after a resize by touch, the next touch drives",
     {down(kMargin, 3, 300, 5, 0), down(kTitle, 486, 14, 6, 500, 1), up(600, 1)},
     {"resize 5 edges 4", "close"}},
    {"a down with the driving point's id drives anew",
     {down(kGrid, 120, 250, 5, 0), down(kGrid, 50, 60, 6, 90), up(100)},
     {"press 120,250", "press 50,60", "release 50,60"}},
    {"a touch on the grid is not the bar's",
     {down(kGrid, 486, 14, 5, 0), up(60)},
     {"press 486,14", "release 486,14"}},
};

// Runs the cases from begin up to, but not including, end. Each gets its own Fixture, so a press
// left unreleased, or one that could pair as a double press, does not leak into the next. The
// check does not abort, so one failure still lets the other cases run, and the trace names the one
// that failed.
void expectSequences(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->what);
    Fixture fixture;
    for (const Step& step : c->steps) fixture.run(step);
    EXPECT_EQ(fixture.host.log, c->requests);
  }
}

TEST(WaylandFrame, PointerSequences) {
  expectSequences(std::begin(kPointerCases), std::end(kPointerCases));
}

TEST(WaylandFrame, TouchSequences) {
  expectSequences(std::begin(kTouchCases), std::end(kTouchCases));
}

// The bar shows the button under the pointer lit, and held while the
// press is on it; a touch lights only what it holds, and nothing once up.
TEST(WaylandFrame, TheBarShowsWhatIsHeld) {
  Fixture pointer;
  for (const Step& step : {at(kTitle, 486, 14), press(BTN_LEFT, 7, 0), at(kTitle, 460, 14),
                           release(BTN_LEFT, 90), at(kTitle, 200, 14)}) {
    pointer.run(step);
  }
  // Five steps give four looks. Over maximise the bar is lit but not held, because the press began
  // on close, and the release there changes nothing in the look, so it adds no entry.
  EXPECT_EQ(pointer.host.looks, (Log{"500 close", "500 close held", "500 maximise", "500 none"}));
  Fixture touch;
  for (const Step& step : {down(kTitle, 486, 14, 5, 0), moved(300, 14), moved(480, 14), up(60)}) {
    touch.run(step);
  }
  // A finger has no hover, so the first look is already held. Sliding off to 300 clears it, coming
  // back to 480 holds it again, and the up ends with nothing lit.
  EXPECT_EQ(touch.host.looks, (Log{"500 close held", "500 none", "500 close held", "500 none"}));
}

// A maximised window's bar stays and shows the restore button; a
// fullscreen one has none; neither has a margin to resize by.
TEST(WaylandFrame, TheMarginAndBarFollowTheWindowsState) {
  // Walks one window from floating to maximised, fullscreen and back to floating, changing the
  // flags before each layout. The second state has no margin either, yet "no margin" is expected
  // once, so the frame must not hide a margin that is already hidden.
  Fixture fixture;
  fixture.state.maximized = true;
  fixture.frame.layout(fixture.state, 1280, 900, 1);
  fixture.state.maximized = false;
  fixture.state.fullscreen = true;
  // The height grows from 900 to 928 because the bar's 28 goes to the game's surface once the bar
  // is hidden.
  fixture.frame.layout(fixture.state, 1280, 928, 1);
  EXPECT_EQ(fixture.frame.titleHeight(fixture.state), 0);
  fixture.state.fullscreen = false;
  fixture.frame.layout(fixture.state, 500, 600, 1);
  EXPECT_EQ(fixture.host.log, (Log{"no margin", "margin 500x600"}));
  EXPECT_EQ(fixture.host.looks, (Log{"1280 none maximised", "hidden", "500 none"}));
}

// The desktop's button layout and double-click time, and what the
// compositor says it can do, change what a press on the bar finds.
TEST(WaylandFrame, TheDesktopAndTheCompositorChooseTheButtons) {
  // The rows fill this by position. The three booleans stand together, in the order minimise,
  // maximise, menu, and swapping two would still compile. Buttons are 28 wide: at the left, close
  // covers 0 to 28 and minimise 28 to 56, so x 14 and x 40 hit them. Without minimise, maximise
  // stays at 444 beside close and x 420 becomes bar.
  struct DesktopCase {
    const char* what;
    const char* layout;
    // The longest gap that pairs two presses. Presses 300 ms apart each move with a limit of 200,
    // and presses 700 ms apart maximise with a limit of 800.
    int doubleClickMs;
    bool canMinimise, canMaximise, canShowMenu;
    std::vector<Step> steps;
    Log requests;
  } cases[] = {
      {"close at the left closes",
       "close,minimize,maximize:appmenu",
       400,
       true,
       true,
       true,
       {at(kTitle, 14, 14), press(BTN_LEFT, 7, 0), release(BTN_LEFT, 90)},
       {"close"}},
      {"where close was at the right is bar",
       "close,minimize,maximize:appmenu",
       400,
       true,
       true,
       true,
       {at(kTitle, 486, 14), press(BTN_LEFT, 7, 0)},
       {"move 7"}},
      {"a tap on minimise at the left",
       "close,minimize,maximize:",
       400,
       true,
       true,
       true,
       {down(kTitle, 40, 14, 5, 0), up(60)},
       {"minimise"}},
      {"no minimise where the compositor cannot",
       ":minimize,maximize,close",
       400,
       false,
       true,
       true,
       {at(kTitle, 420, 14), press(BTN_LEFT, 7, 0)},
       {"move 7"}},
      {"maximise takes minimise's place at the left of close",
       ":minimize,maximize,close",
       400,
       false,
       true,
       true,
       {at(kTitle, 450, 14), press(BTN_LEFT, 7, 0), release(BTN_LEFT, 90)},
       {"maximise"}},
      {"no double press maximises where the compositor cannot",
       ":close",
       400,
       true,
       false,
       true,
       {at(kTitle, 200, 14), press(BTN_LEFT, 7, 1000), press(BTN_LEFT, 8, 1100)},
       {"move 7"}},
      {"no window menu where the compositor has none",
       ":close",
       400,
       true,
       true,
       false,
       {at(kTitle, 200, 14), press(BTN_RIGHT, 7, 0)},
       {}},
      {"the desktop's shorter double-click time",
       ":close",
       200,
       true,
       true,
       true,
       {at(kTitle, 200, 14), press(BTN_LEFT, 7, 1000), press(BTN_LEFT, 8, 1300)},
       {"move 7", "move 8"}},
      {"the desktop's longer double-click time",
       ":close",
       800,
       true,
       true,
       true,
       {at(kTitle, 200, 14), press(BTN_LEFT, 7, 1000), press(BTN_LEFT, 8, 1700)},
       {"move 7", "maximise"}},
  };
  for (const DesktopCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fixture;
    DesktopSettings desktop;
    desktop.buttons = parseButtonLayout(c.layout);
    desktop.doublePress.time = std::chrono::milliseconds(c.doubleClickMs);
    // The desktop's settings reach the frame through this call and the compositor's abilities
    // through the state passed to layout below, so both come before the steps are run.
    fixture.frame.followDesktop(desktop);
    // Where maximising is not possible, the second press of a pair is expected to do nothing: it
    // neither maximises nor starts another move.
    fixture.state.canMinimise = c.canMinimise;
    fixture.state.canMaximise = c.canMaximise;
    fixture.state.canShowMenu = c.canShowMenu;
    // Same size as in the Fixture, so this layout must take up the new buttons without recording a
    // margin. The log is not cleared after it, and the expected requests list none.
    fixture.frame.layout(fixture.state, 500, 600, 1);
    for (const Step& step : c.steps) fixture.run(step);
    EXPECT_EQ(fixture.host.log, c.requests);
  }
}

}  // namespace
