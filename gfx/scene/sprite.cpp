/*
 * Edits the retained shapes behind the sprites and reports which pixels an edit touches. The
 * stage's scene owns the shape; a sprite keeps a pointer to it from its constructor, which adds
 * it, to its destructor, which removes it. Changes of look, position, stacking or visibility go
 * through changeShape, while roles, imprints and removal do their own smaller bookkeeping. The
 * derived kinds mainly build the starting shape.
 */
#include <cstdio>

#include "gfx/canvas.h"
#include "gfx/scene/stage.h"

using canvas::detail::Kind;
using canvas::detail::Shape;

namespace {

// Runs one change of a shape: what it covered before and after is repainted.
template <class Change>
void changeShape(Shape& shape, bool repaintP, Change change) {
  canvas::detail::requireOpen();
  // Must precede the change: afterwards the old footprint can no longer be worked out, and the
  // former pixels would go unmarked.
  canvas::detail::damage(canvas::detail::footprint(shape));
  change(shape);
  ++shape.version;
  canvas::detail::sceneChanged();
  canvas::detail::damage(canvas::detail::track(shape));
  canvas::detail::repaint(repaintP);
}

Shape makeShape(Kind kind, double cx, double cy, double width, double height) {
  Shape shape;
  shape.look.kind = kind;
  shape.look.width = width;
  shape.look.height = height;
  shape.cx = cx;
  shape.cy = cy;
  return shape;
}

std::string numberText(double number) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros: 3.0 gives 3, 1234567 gives
  // 1.23457e+06.
  std::snprintf(text, sizeof text, "%g", number);
  return text;
}

Shape textShape(double cx, double cy, std::string message) {
  Shape shape = makeShape(Kind::Text, cx, cy, 0, 0);
  shape.look.message = canvas::detail::drawableText(std::move(message));
  return shape;
}

}  // namespace

Sprite::Sprite(Shape look) {
  canvas::detail::requireOpen();
  static std::uint64_t serials = 0;
  // Copying a sprite comes through here too, so the copy gets a serial of its own, not the one it
  // copied.
  look.serial = ++serials;
  shape_ = canvas::detail::stageScene().add(std::move(look));
  canvas::detail::sceneChanged();
  canvas::detail::damage(canvas::detail::track(*shape_));
  canvas::detail::repaint(true);
}

Sprite::Sprite(const Sprite& other) : Sprite(*other.shape_) {}

Sprite& Sprite::operator=(const Sprite& other) {
  if (this == &other) return *this;
  changeShape(*shape_, true, [&](Shape& shape) {
    std::uint64_t order = shape.order, version = shape.version, serial = shape.serial;
    canvas::Role role = shape.role;
    std::string detail = std::move(shape.roleDetail);
    canvas::CellPlace place = shape.place;
    shape = *other.shape_;
    shape.order = order;
    shape.version = version;
    shape.serial = serial;
    shape.role = role;
    shape.roleDetail = std::move(detail);
    shape.place = place;
    // Otherwise a stale image could pass: had the other's image been checked at version 5 and its
    // look changed since, a target going from 4 to 5 would match it.
    shape.imageVersion = ~std::uint64_t{0};  // check the copied image against the new look
  });
  return *this;
}

Sprite::~Sprite() {
  // The footprint is read while the shape is still in the scene; shape_ must not be used after the
  // removal.
  canvas::detail::markRemoved(canvas::detail::footprint(*shape_));
  canvas::detail::stageScene().remove(shape_);
  canvas::detail::sceneChanged();
}

// A change made straight through this reference skips the damage and version steps, so Text::reset
// hands it to changeShape.
Shape& Sprite::look() { return *shape_; }

void Sprite::show(bool repaintP) {
  changeShape(*shape_, repaintP, [](Shape& shape) { shape.visible = true; });
}

void Sprite::raise(bool repaintP) {
  changeShape(*shape_, repaintP, [](Shape& shape) { canvas::detail::stageScene().raise(shape); });
}

// Changes nothing on screen, so it repaints nothing; the accessibility tree
// is built again from the scene at the next poll.
void Sprite::setRole(canvas::Role role, const std::string& detail) {
  setRole(role, canvas::CellPlace{}, detail);
}

void Sprite::setRole(canvas::Role role, canvas::CellPlace place, const std::string& detail) {
  canvas::detail::requireOpen();
  shape_->role = role;
  shape_->roleDetail = detail;
  shape_->place = place;
  canvas::detail::sceneChanged();
}

void Sprite::hide(bool repaintP) {
  changeShape(*shape_, repaintP, [](Shape& shape) { shape.visible = false; });
}

void Sprite::setColor(int color, bool repaintP) {
  changeShape(*shape_, repaintP, [&](Shape& shape) { shape.look.color = color; });
}

void Sprite::move(double xshift, double yshift, bool repaintP) {
  changeShape(*shape_, repaintP, [&](Shape& shape) {
    shape.cx += xshift;
    shape.cy += yshift;
  });
}

void Sprite::rotate(double angle, bool repaintP) {
  changeShape(*shape_, repaintP, [&](Shape& shape) {
    if (shape.look.kind != Kind::Text) shape.look.angle += angle;
  });
}

void Sprite::scale(double factor, bool repaintP) {
  changeShape(*shape_, repaintP, [&](Shape& shape) {
    // Factors multiply: 2 and then 0.5 give 1 again, but after 0 no later factor restores the
    // size.
    if (shape.look.kind != Kind::Text) shape.look.factor *= factor;
  });
}

void Sprite::imprint(bool repaintP) {
  canvas::detail::requireOpen();
  canvas::detail::imprint(*shape_);
  // A hidden shape has an empty footprint, so a visible copy supplies the region; the sprite
  // itself stays as hidden as it was.
  Shape shown = *shape_;
  shown.visible = true;
  canvas::detail::damage(canvas::detail::footprint(shown));
  canvas::detail::repaint(repaintP);
}

Text::Text() : Sprite(textShape(0, 0, "")) {}
Text::Text(double cx, double cy, const std::string& message) : Sprite(textShape(cx, cy, message)) {}
Text::Text(double cx, double cy, double number) : Sprite(textShape(cx, cy, numberText(number))) {}

void Text::reset(double cx, double cy, const std::string& message) {
  changeShape(look(), true, [&](Shape& shape) {
    shape.cx = cx;
    shape.cy = cy;
    shape.look.message = canvas::detail::drawableText(message);
    shape.visible = true;
  });
}

void Text::reset(double cx, double cy, double number) { reset(cx, cy, numberText(number)); }

Rectangle::Rectangle() : Sprite(makeShape(Kind::Rectangle, 0, 0, 0, 0)) {}
Rectangle::Rectangle(double cx, double cy, double width, double height)
    : Sprite(makeShape(Kind::Rectangle, cx, cy, width, height)) {}

Circle::Circle() : Sprite(makeShape(Kind::Circle, 0, 0, 0, 0)) {}
Circle::Circle(double cx, double cy, double radius)
    : Sprite(makeShape(Kind::Circle, cx, cy, 2 * radius, 2 * radius)) {}

Line::Line() : Sprite(makeShape(Kind::Line, 0, 0, 0, 0)) {}
// From (10, 20) to (4, 30) the centre is (7, 25), the width -6 and the height 10; the signs keep
// the line's slant.
Line::Line(double x1, double y1, double x2, double y2)
    : Sprite(makeShape(Kind::Line, (x1 + x2) / 2, (y1 + y2) / 2, x2 - x1, y2 - y1)) {}
