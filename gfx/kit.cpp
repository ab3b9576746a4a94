#include "gfx/kit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "gfx/a11y/access.h"
#include "gfx/a11y/scene_tree.h"
#include "gfx/termination.h"
#include "gfx/window_choice.h"

namespace canvas::detail {

Kit& kit() {
  // Never destroyed: the program ends by std::exit, often from inside a kit
  // call, and there is nothing to tear down then that the end of the process
  // does not do itself: it frees the memory, and closing the connection to
  // the display takes the window away.
  static Kit& instance = *new Kit;
  return instance;
}

void requireOpen() {
  Kit& k = kit();
  if (k.opened) return;
  std::printf("You must first call initCanvas before using any graphics features.\n");
  std::fflush(stdout);
  if (k.backend) {
    k.backend->sleep(5, k.input);
  } else {
    std::this_thread::sleep_for(std::chrono::seconds(5));
  }
  std::exit(1);
}

Scene& stageScene() { return kit().scene; }

Rect footprint(const Shape& shape) { return kit().raster->footprint(shape); }

void imprint(const Shape& shape) { kit().raster->imprint(shape); }

void sceneChanged() { kit().sceneChanged = true; }

void damage(Rect region) {
  Kit& k = kit();
  k.damage = k.damage.unite(region);
}

Rect track(const Shape& shape) {
  Kit& k = kit();
  Rect covered = k.raster->footprint(shape);
  k.scene.place(shape, covered);
  return covered;
}

namespace {
void show(Rect region) {
  Kit& k = kit();
  k.inputTaken = false;
  k.deferred = false;
  Rect changed =
      k.backend->keepsPicture() ? k.backend->drawFrame(region) : k.raster->paint(k.scene, region);
  if (changed.empty()) return;
  // What waits to be read now was made on the picture before this one.
  k.backend->pump(k.input);
  k.input.markShown();
  k.backend->present(k.raster->shown(), changed, k.input);
}
}  // namespace

// Not held for a frame and not held back by one: the window already shows
// the old picture out of place, and the game's own changes follow anyway.
void rescale(double scale) {
  Kit& k = kit();
  Raster& raster = *k.raster;
  raster.rescale(scale);
  k.scene.forEach([&](const Shape& shape) { k.scene.place(shape, raster.footprint(shape)); });
  k.damage = {};
  k.removed = {};
  if (!k.backend->keepsPicture()) raster.paint(k.scene, raster.whole());
  k.backend->attach(raster.shown(), raster.width(), raster.height());
}

// The first repaint made in answer to input, with more input already
// queued (keys typed faster than the display's frames, a held key's
// repeats), is put off: its picture would be held for a frame that the
// next one replaces at once, and each key would lag a frame further
// behind. The picture after the last of them shows all their changes. A
// second repaint before the game reads input again is an animation's, or a
// screen's filling in, and is shown as it comes.
namespace {
bool putOff(Kit& k) {
  if (!std::exchange(k.inputTaken, false) || k.input.empty()) return false;
  k.deferred = true;
  return true;
}
}  // namespace

void repaint(bool repaintP) {
  Kit& k = kit();
  if (!repaintP || k.frameDepth > 0) return;
  Rect region = k.damage.unite(k.removed);
  if (region.empty() || putOff(k)) return;
  k.damage = {};
  k.removed = {};
  show(region);
}

void markRemoved(Rect region) {
  Kit& k = kit();
  k.removed = k.removed.unite(region);
}

bool heldFromBefore(const XEvent& event) {
  Kit& k = kit();
  // Shift let go is no key pressed: the key whose repeats come may still be down.
  if (!k.heldFromBefore || event.type != KeyPress || event.xkey.key == KeyShiftUp) return false;
  if (event.xkey.repeat) return true;
  k.heldFromBefore = false;
  return false;
}

a11y::Host accessibilityHost() {
  a11y::Host host;
  host.input = &kit().input;
  host.changedTree = []() -> std::optional<a11y::Node> {
    Kit& k = kit();
    if (k.frameDepth > 0 || !k.raster || !k.sceneChanged || k.deferred || k.input.holdsAnything())
      return std::nullopt;
    k.sceneChanged = false;
    return a11y::sceneTree(k.scene, *k.raster, k.title);
  };
  host.showTreeAgain = [] { kit().sceneChanged = true; };
  host.scale = [] { return kit().raster->scale(); };
  host.idling = [] { return kit().idling; };
  host.takeAnnouncements = [] { return std::exchange(kit().announcements, {}); };
  host.screenOrigin = [] { return kit().backend->screenOrigin(); };
  return host;
}

void showDeferred() {
  Kit& k = kit();
  if (!k.deferred || !k.opened || k.frameDepth > 0) return;
  k.inputTaken = false;
  repaint(true);
}

void showRemovals() {
  Kit& k = kit();
  if (!k.opened || k.frameDepth > 0 || k.removed.empty()) return;
  // What was put off goes with them, once the input behind it is read.
  if (k.deferred) {
    if (k.input.empty()) showDeferred();
    return;
  }
  if (putOff(k)) return;
  Rect region = k.removed;
  k.removed = {};
  show(region);
}

}  // namespace canvas::detail

namespace canvas {

using detail::kit;

void initCanvas(const std::string& window_title, int width, int height) {
  detail::Kit& k = kit();
  if (k.opened) return;
  if (!k.backend) k.backend = detail::makeWindowBackend();
  k.backend->open(window_title, width, height);
  k.title = window_title;
  bool elsewhere = k.backend->keepsPicture();
  k.raster.emplace(width, height, k.backend->scale(), !elsewhere);
  if (elsewhere) {
    k.backend->paint = [](detail::Rect region, std::uint32_t* origin, int stride) {
      detail::Kit& state = kit();
      return state.raster->paintInto(state.scene, region, {origin, stride, 0});
    };
  }
  k.opened = true;
  k.backend->rescaled = [](double scale) { detail::rescale(scale); };
  k.backend->attach(k.raster->shown(), k.raster->width(), k.raster->height());
  // Not the headless kit's: tests must not reach a desktop's bus.
  if (!k.headless) detail::a11y::connect(window_title, detail::accessibilityHost());
  detail::deferTermination();
}

void endOnSignals() { detail::handleTermination(); }

void beginFrame() {
  detail::requireOpen();
  ++kit().frameDepth;
}

void endFrame() {
  detail::requireOpen();
  detail::Kit& k = kit();
  if (k.frameDepth > 0) --k.frameDepth;
  detail::repaint(true);
}

void endAllFrames() {
  detail::requireOpen();
  kit().frameDepth = 0;
  detail::repaint(true);
}

void screenReady() {
  detail::requireOpen();
  detail::Kit& k = kit();
  detail::showDeferred();
  detail::showRemovals();
  // Input read after the screen's last picture was shown was made on it,
  // even where the game comes late to its first poll (a busy machine).
  k.input.dropMadeBeforeShown();
  k.heldFromBefore = true;
}

bool checkEvent(XEvent& event) {
  detail::requireOpen();
  detail::showRemovals();
  detail::Kit& k = kit();
  // An empty queue is filled by the idle wait itself, which returns at once
  // when input arrives; pumping before it would only double the work.
  // What was put off is shown before the wait; input may come meanwhile.
  if (k.input.empty()) detail::showDeferred();
  if (k.input.empty()) {
    k.idling = true;
    k.backend->idle(k.input);
    k.idling = false;
  }
  while (k.input.pop(event)) {
    if (detail::heldFromBefore(event)) continue;
    k.inputTaken = true;
    return true;
  }
  event = XEvent{};
  return false;
}

bool mouseButtonPressEvent(const XEvent& event) { return event.type == ButtonPress; }
bool keyPressEvent(const XEvent& event) { return event.type == KeyPress; }
char charFromEvent(const XEvent& event) { return event.type == KeyPress ? event.xkey.ch : 0; }
Key keyFromEvent(const XEvent& event) {
  return event.type == KeyPress ? static_cast<Key>(event.xkey.key) : NoKey;
}

void wait(double duration) {
  // A day is longer than any pause of the game's, and short enough that the
  // backends' millisecond counts and clock deadlines cannot overflow.
  constexpr double kLongestWait = 24 * 60 * 60;
  detail::requireOpen();
  detail::showDeferred();
  detail::showRemovals();
  detail::Kit& k = kit();
  if (!std::isfinite(duration) || duration <= 0) return;
  k.backend->sleep(std::min(duration, kLongestWait), k.input);
}

std::time_t clockTime() {
  detail::requireOpen();
  return kit().backend->wallClock();
}

double steadyTime() {
  detail::requireOpen();
  return kit().backend->steadySeconds();
}

}  // namespace canvas
