#include "widgets/presses.h"

#include <cassert>
#include <cctype>
#include <utility>

namespace {

constexpr char enterkey = 13;
constexpr int ringinset = 4;  // clear of the box's own outline and of the label

bool leftbykey = false;
bool focuskeysbefore = false;  // on the last screen left

}  // namespace

bool focuskey(const XEvent& e) {
  switch (canvas::keyFromEvent(e)) {
    case canvas::KeyUp:
    case canvas::KeyDown:
    case canvas::KeyLeft:
    case canvas::KeyRight:
    case canvas::KeyHome:
    case canvas::KeyEnd:
    case canvas::KeyTab:
    case canvas::KeyBackTab:
      return true;
    default:
      break;
  }
  char ch = canvas::charFromEvent(e);
  return ch == enterkey || ch == ' ';
}

bool lastchoicebykey() { return leftbykey; }
void notechoice(bool bykey) { leftbykey = bykey; }
void notetextscreenleft() { leftbykey = leftbykey || focuskeysbefore; }

pressloop::pressloop(pressscreen screen) : s_(std::move(screen)) {
  // Every screen has a stop to hold the focus; the keys index the stops by it.
  assert(!s_.stops.empty());
  at_ = nextlive(static_cast<int>(s_.stops.size()) - 1, 1);
}

bool pressloop::live(int stop) const { return !s_.live || s_.live(stop); }

// The first live stop from the one after from on, in the given direction;
// from itself when no other is live.
int pressloop::nextlive(int from, int direction) const {
  int count = static_cast<int>(s_.stops.size());
  for (int i = 1; i <= count; ++i) {
    int stop = ((from + direction * i) % count + count) % count;
    if (live(stop)) return stop;
  }
  return from;
}

void showring(std::optional<Rectangle>& ring, double cx, double cy, double w, double h,
              bool shown) {
  if (!shown) {
    if (ring) ring->hide();
    return;
  }
  Rectangle inside(cx, cy, w, h);
  inside.setColor(canvas::focusColor);
  ring ? * ring = inside : ring.emplace(inside);
}

void pressloop::setfocus(int stop, bool shown) {
  if (stop == at_ && shown == shown_) return;
  at_ = stop;
  shown_ = shown;
  const focusstop& f = s_.stops[at_];
  canvas::beginFrame();
  showring(ring_, f.x, f.y, f.w - 2 * ringinset, f.h - 2 * ringinset, shown_ && !f.isarea());
  for (int each = 0; s_.showarea && each < static_cast<int>(s_.stops.size()); ++each) {
    if (s_.stops[each].isarea()) s_.showarea(each, shown_ && each == at_);
  }
  canvas::endFrame();
}

void pressloop::step(int direction) { setfocus(nextlive(at_, direction), true); }

int pressloop::next() {
  if (!ready_) {
    // The screen is whole without its focus: a quick click on what it
    // shows counts even while the focus is being drawn.
    canvas::screenReady();
    ready_ = true;
    if (lastchoicebykey()) setfocus(at_, true);
  }
  XEvent e;
  for (;;) {
    if (s_.eachpass) s_.eachpass();
    if (!live(at_)) setfocus(nextlive(at_, 1), shown_);
    if (!canvas::checkEvent(e)) continue;
    int choice = take(e);
    if (choice < 0) continue;
    leftbykey = canvas::keyPressEvent(e);
    focuskeysbefore = focuskeys_;
    // A click leaves the focus hidden; it rests on what was clicked.
    if (!leftbykey && !shown_) at_ = choice;
    return choice;
  }
}

void pressloop::leave() {
  setfocus(at_, false);
  ready_ = false;
}

void pressloop::back() { setfocus(at_, lastchoicebykey()); }

int pressloop::take(const XEvent& e) {
  switch (e.type) {
    case canvas::ButtonPress:
    case canvas::ButtonRelease:
    case canvas::MotionDrag:
    case canvas::PressCancelled:
      return takemouse(e);
    case canvas::KeyPress:
      return takekey(e);
    default:
      return nochoice;
  }
}

int pressloop::takemouse(const XEvent& e) {
  bool press = canvas::mouseButtonPressEvent(e);
  if (press) setfocus(at_, false);
  if (s_.area && firstarea() >= 0) {
    int choice = s_.area(firstarea(), e, false);
    if (choice != nottaken) {
      if (press) takenbyarea();
      return choice;
    }
  }
  if (!canvas::mouseButtonPressEvent(e) || !s_.band) return nochoice;
  int stop = s_.band(e.xbutton.x, e.xbutton.y);
  if (stop < 0 || !live(stop)) return nochoice;
  clicked_ = true;
  return stop;
}

// A press the area took moves the focus there, hidden.
void pressloop::takenbyarea() {
  clicked_ = true;
  at_ = firstarea();
}

int pressloop::firstarea() const {
  for (int stop = 0; stop < static_cast<int>(s_.stops.size()); ++stop) {
    if (s_.stops[stop].isarea()) return stop;
  }
  return nochoice;
}

int pressloop::takekey(const XEvent& e) {
  assert(at_ >= 0 && at_ < static_cast<int>(s_.stops.size()));
  if (focuskey(e)) focuskeys_ = true;
  if (!shown_ && !clicked_ && focuskey(e)) {
    setfocus(at_, true);
    return nochoice;
  }
  if (s_.area && s_.stops[at_].isarea()) {
    int choice = s_.area(at_, e, shown_);
    if (choice != nottaken) {
      setfocus(at_, true);
      return choice;
    }
  }
  canvas::Key key = canvas::keyFromEvent(e);
  if (key == canvas::KeyTab || (s_.arrowsmove && key == canvas::KeyDown)) {
    step(1);
    return nochoice;
  }
  if (key == canvas::KeyBackTab || (s_.arrowsmove && key == canvas::KeyUp)) {
    step(-1);
    return nochoice;
  }
  // Held down, a key that acts would act again and again.
  if (e.xkey.repeat) return nochoice;
  if (key == canvas::KeyEscape) {
    if (s_.escapechoice >= 0 && live(s_.escapechoice)) return s_.escapechoice;
    return nochoice;
  }
  char ch = canvas::charFromEvent(e);
  if ((ch == enterkey || ch == ' ') && !s_.stops[at_].isarea()) return at_;
  auto hot = s_.hotkeys.find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
  if (ch != 0 && hot != std::string::npos && live(static_cast<int>(hot)))
    return static_cast<int>(hot);
  return nochoice;
}

void waitforpressin(int left, int top, int right, int bottom) {
  pressscreen screen;
  screen.stops = {{(left + right) / 2, (top + bottom) / 2, right - left, bottom - top}};
  screen.band = [=](int x, int y) {
    return x >= left && x <= right && y >= top && y <= bottom ? 0 : nochoice;
  };
  screen.escapechoice = 0;
  pressloop(std::move(screen)).next();
}
