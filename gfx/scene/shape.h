// The kit's model of one retained shape.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/canvas.h"

namespace canvas::detail {

enum class Kind { Text, Rectangle, Circle, Line };

// Everything that decides how a shape looks, apart from where it stands.
// Two shapes with equal looks can share one rendered image.
struct Look {
  Kind kind = Kind::Rectangle;
  int color = 0;
  double width = 0;   // rectangle and circle: size; line: x2 - x1
  double height = 0;  // rectangle and circle: size; line: y2 - y1
  double angle = 0;   // radians, clockwise on screen
  double factor = 1;  // scale about the centre
  std::string message;

  bool operator==(const Look&) const = default;
  auto operator<=>(const Look&) const = default;
};

// The message as text that can be drawn: bytes that are not UTF-8, and zero
// bytes, which Pango takes as the end, become U+FFFD. The raster that draws
// texts defines it.
std::string drawableText(std::string message);

struct Image;

struct Shape {
  Look look;
  double cx = 0;  // centre
  double cy = 0;
  bool visible = true;
  std::uint64_t order = 0;                     // creation order: higher is drawn later, on top
  std::uint64_t version = 0;                   // grows with every change
  mutable std::shared_ptr<const Image> image;  // last rendering; reused while it still fits
  mutable std::uint64_t imageVersion = 0;      // the version that image was checked for
  // What it stands for to a screen reader, and its one identity there: a
  // new shape is a new object, even where it takes a gone one's memory.
  canvas::Role role = canvas::Role::Plain;
  std::string roleDetail;
  canvas::CellPlace place;  // a cell's, a pick's or a mark's
  std::uint64_t serial = 0;
};

// A pixel rectangle, half-open: x..x+w, y..y+h.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  Rect unite(const Rect& o) const;
  Rect intersect(const Rect& o) const;
};

}  // namespace canvas::detail
