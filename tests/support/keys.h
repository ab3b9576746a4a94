// Keyboard input for screen tests: a stroke is a key without text, a byte
// of text, or either sent again by the desktop's key repeat.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/testing.h"
#include "shades.h"

struct stroke {
  int key = canvas::NoKey;
  char ch = 0;
  bool repeat = false;
  bool shift = false;
};

inline stroke named(int key) { return {key, 0, false}; }
inline stroke text(char ch) { return {canvas::NoKey, ch, false}; }
inline stroke held(stroke s) {
  s.repeat = true;
  return s;
}
inline stroke shifted(stroke s) {
  s.shift = true;
  return s;
}
inline const stroke kup = named(canvas::KeyUp), kdown = named(canvas::KeyDown),
                    kleft = named(canvas::KeyLeft), kright = named(canvas::KeyRight),
                    khome = named(canvas::KeyHome), kend = named(canvas::KeyEnd),
                    ktab = named(canvas::KeyTab), kbacktab = named(canvas::KeyBackTab),
                    kescape = named(canvas::KeyEscape), kenter = text(13), kspace = text(' '),
                    kshiftup = named(canvas::KeyShiftUp);

inline void push(const stroke& s) {
  if (s.key == canvas::KeyShiftUp) {
    canvas::testing::releaseShift();
  } else if (s.key != canvas::NoKey) {
    canvas::testing::pressKey(s.key, s.repeat, s.shift);
  } else {
    canvas::testing::typeKey(s.ch, s.repeat, s.shift);
  }
}

// The visible outlines drawn in the focus colour: the focus ring and the
// board's cursor.
inline std::vector<canvas::testing::ShapeInfo> focusmarks() {
  std::vector<canvas::testing::ShapeInfo> marks;
  for (const auto& s : canvas::testing::visibleShapes())
    if (s.kind == "rectangle" && s.color == canvas::focusColor) marks.push_back(s);
  return marks;
}

// The whole picture, device pixel by device pixel.
inline std::vector<std::uint32_t> picture() {
  std::vector<std::uint32_t> pixels;
  int w = canvas::testing::pictureWidth(), h = canvas::testing::pictureHeight();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(canvas::testing::pixel(x, y));
  return pixels;
}

// Counts the pixels that a focus mark changed, and those it changed from
// anything but white or to anything but its own colour: it must cover
// nothing that a screen drew, and be drawn without half-tones.
struct markedpixels {
  int marked = 0, wrong = 0;
};
inline markedpixels comparemarked(const std::vector<std::uint32_t>& without,
                                  const std::vector<std::uint32_t>& with) {
  markedpixels m;
  std::uint32_t focus = kFocusShade;
  for (std::size_t i = 0; i < without.size() && i < with.size(); ++i) {
    if (without[i] == with[i]) continue;
    ++m.marked;
    if (without[i] != 0xFFFFFFu || with[i] != focus) ++m.wrong;
  }
  return m;
}
