/*
 * Drives the kit from a test and reads back what a player or a screen reader would get.
 * useHeadless puts a headless backend into the global kit state and must come before the calls
 * that go through headless(), which abort without it. Input calls push events into that backend,
 * while the clock, hook and size calls reach its fields directly. The reading calls take their
 * answers from the same kit: shapes from its scene, pixels from its raster, and the accessible
 * tree from both.
 */
#include "gfx/testing.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "gfx/a11y/scene_tree.h"
#include "gfx/headless/headless_backend.h"
#include "gfx/kit.h"
#include "gfx/raster/image.h"

namespace canvas::detail {
void setTextCache(bool enabled) { textCacheEnabled = enabled; }
}  // namespace canvas::detail

namespace canvas::testing {
namespace {

using detail::Kind;
using detail::kit;

detail::HeadlessBackend& headless() {
  detail::Kit& k = kit();
  if (!k.headless) {
    std::fprintf(stderr, "canvas::testing used without useHeadless()\n");
    std::abort();
  }
  return *k.headless;
}

// The words are compared as well as shown: visibleTexts picks its shapes by "text", so changing
// that word here would empty its result.
const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Text:
      return "text";
    case Kind::Rectangle:
      return "rectangle";
    case Kind::Circle:
      return "circle";
    case Kind::Line:
      return "line";
  }
  return "?";
}

ShapeInfo describe(const detail::Shape& shape) {
  ShapeInfo info;
  info.kind = kindName(shape.look.kind);
  info.x = shape.cx;
  info.y = shape.cy;
  info.width = shape.look.width * shape.look.factor;
  info.height = shape.look.height * shape.look.factor;
  info.angle = shape.look.angle;
  info.color = shape.look.color;
  info.text = shape.look.message;
  info.visible = shape.visible;
  // A text's size comes from its rendered image, whose box is in picture pixels, so dividing by
  // the scale gives units again: a box 120 wide at scale 2 is 60 units. This needs a raster in
  // place, while the other kinds do without one.
  if (shape.look.kind == Kind::Text) {
    double scale = kit().raster->scale();
    const detail::Image& image = detail::imageOf(shape, scale, kit().raster->whole());
    info.width = image.box.w / scale;
    info.height = image.box.h / scale;
  }
  return info;
}

}  // namespace

void useHeadless(double scale) {
  detail::Kit& k = kit();
  // Shapes still in the scene belong to the state about to be reset, so the switch is refused
  // before anything is changed.
  if (k.scene.size() != 0) {
    std::fprintf(stderr, "useHeadless() with %zu shapes still alive\n", k.scene.size());
    std::abort();
  }
  auto backend = std::make_unique<detail::HeadlessBackend>(scale);
  // The plain pointer is taken before the move empties the local one; k.backend owns the object
  // from then on, and k.headless only refers to it.
  k.headless = backend.get();
  k.backend = std::move(backend);
  k.opened = false;
  k.raster.reset();
  k.input.clear();
  k.heldFromBefore = false;
  k.frameDepth = 0;
  k.damage = {};
  k.removed = {};
  k.announcements.clear();
}

// Buttons other than 1 push no event at all.
void pressAt(int x, int y, int button) {
  if (button == 1) headless().push(detail::pressEvent(x, y));
}
void releaseAt(int x, int y, int button) {
  if (button == 1) headless().push(detail::releaseEvent(x, y));
}
void dragTo(int x, int y) { headless().push(detail::dragEvent(x, y)); }
void cancelPress() { headless().push(detail::cancelEvent()); }
void typeKey(char ch, bool repeat, bool shift) {
  headless().push(detail::keyEvent(ch, repeat, shift));
}
void pressKey(int key, bool repeat, bool shift) {
  headless().push(detail::namedKeyEvent(key, repeat, shift));
}
void releaseShift() { headless().push(detail::namedKeyEvent(KeyShiftUp)); }
void closeWindow() { headless().requestClose(); }

void onIdle(std::function<void()> hook) { headless().idleHook = std::move(hook); }
void onFrame(std::function<void()> hook) { headless().frameHook = std::move(hook); }
void setStuckAfter(double virtualSeconds) { headless().stuckAfter = virtualSeconds; }
double elapsed() { return headless().elapsed; }
void advance(double seconds) { headless().elapsed += seconds; }
void shiftWallClock(double seconds) { headless().wallShift += seconds; }

std::vector<ShapeInfo> liveShapes() {
  std::vector<ShapeInfo> shapes;
  kit().scene.forEach([&](const detail::Shape& shape) { shapes.push_back(describe(shape)); });
  return shapes;
}

std::vector<ShapeInfo> visibleShapes() {
  std::vector<ShapeInfo> shapes;
  // The loop keeps the returned vector alive until it ends, so moving its elements out is sound
  // and saves copying their strings.
  for (ShapeInfo& info : liveShapes()) {
    if (info.visible) shapes.push_back(std::move(info));
  }
  return shapes;
}

std::vector<ShapeInfo> visibleTexts() {
  std::vector<ShapeInfo> texts;
  for (ShapeInfo& info : visibleShapes()) {
    if (info.kind == "text" && !info.text.empty()) texts.push_back(std::move(info));
  }
  return texts;
}

namespace {
const char* roleName(detail::a11y::NodeRole role) {
  using detail::a11y::NodeRole;
  switch (role) {
    case NodeRole::Frame:
      return "frame";
    case NodeRole::PushButton:
      return "push button";
    // A clock reads as a label here; infoOf keeps the two apart with a flag of its own.
    case NodeRole::Label:
    case NodeRole::Clock:
      return "label";
    case NodeRole::Entry:
    case NodeRole::Passage:
      return "text";
    case NodeRole::Table:
      return "table";
    case NodeRole::Cell:
      return "table cell";
    case NodeRole::List:
      return "list";
    case NodeRole::ListItem:
      return "list item";
    case NodeRole::Announcement:
      return "notification";
  }
  return "?";
}

AccessibleInfo infoOf(const detail::a11y::Node& node) {
  // The values go by position, so their order must follow the fields of AccessibleInfo.
  AccessibleInfo info{roleName(node.role),
                      node.name,
                      node.text,
                      node.focused,
                      node.selected,
                      node.role == detail::a11y::NodeRole::Clock,
                      node.row,
                      node.column,
                      "",
                      {}};
  for (const auto& child : node.children) {
    info.children.push_back(infoOf(child));
    for (const auto& label : node.children) {
      // Labels are looked for among siblings only, and key 0 means none. A child with labelledBy 7
      // beside a node of key 7 named Score gets " by 'Score'".
      if (child.labelledBy != 0 && label.key == child.labelledBy)
        info.children.back().labelledBy = " by '" + label.name + "'";
    }
  }
  return info;
}
}  // namespace

AccessibleInfo accessibleTree() {
  // Called only for its check, which ends the test with a message if no headless backend is set.
  headless();
  detail::Kit& k = detail::kit();
  return infoOf(detail::a11y::sceneTree(k.scene, *k.raster, k.title));
}

std::vector<std::string> takeAnnouncements() {
  headless();
  // Leaves an empty list behind, so an announcement is handed out once.
  return std::exchange(detail::kit().announcements, {});
}

std::uint32_t pixel(int x, int y) {
  detail::showRemovals();
  const detail::Raster& raster = *kit().raster;
  // Outside the picture the answer is 0, which a black pixel gives too, since the mask below drops
  // the top byte.
  if (x < 0 || y < 0 || x >= raster.width() || y >= raster.height()) return 0;
  return raster.shown()[static_cast<std::size_t>(y) * raster.width() + x] & 0xFFFFFFu;
}

bool snapshot(const std::string& pngPath) {
  detail::showRemovals();
  const detail::Raster& raster = *kit().raster;
  // The surface borrows the raster's pixels, with rows of width times 4 bytes, and writing the PNG
  // only reads them. If cairo cannot make the surface, the write returns that error and the result
  // is false.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(raster.shown())),
      CAIRO_FORMAT_ARGB32, raster.width(), raster.height(), raster.width() * 4);
  bool written = cairo_surface_write_to_png(surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

int framesShown() { return headless().framesShown; }
std::string windowTitle() { return headless().title; }
int windowWidth() { return headless().width; }
int windowHeight() { return headless().height; }
int pictureWidth() { return kit().raster->width(); }
int pictureHeight() { return kit().raster->height(); }

void rescale(double scale) {
  headless().pictureScale = scale;
  // The qualifier is needed: a plain rescale would find this function and call itself without end.
  detail::rescale(scale);
}

void repaintAll() {
  detail::damage(kit().raster->whole());
  detail::repaint(true);
}

}  // namespace canvas::testing
