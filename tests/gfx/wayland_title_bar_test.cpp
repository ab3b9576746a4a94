// The title bar the kit draws on Wayland: where its buttons and resize
// margin lie, and what it paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/wayland/title_bar.h"

using namespace canvas::detail::wayland;

namespace {

using P = TitlePart;

// The desktop's button-layout strings as GNOME's settings hold them.
TEST(WaylandTitleBar, ButtonLayoutsPlaceTheButtonsTheyName) {
  struct Case {
    const char* text;
    ButtonLayout layout;
  } cases[] = {
      {"close,minimize,maximize:appmenu", {{P::Close, P::Minimise, P::Maximise}, {}}},
      {"appmenu:close", {{}, {P::Close}}},  // GNOME's default
      {":minimize,maximize,close", standardButtons()},
      {"close", {{P::Close}, {}}},  // no colon: all at the left
      {"", {}},
      {"menu: minimize , maximize,close ", standardButtons()},
      {"close:close,maximize", {{P::Close}, {P::Maximise}}},  // a repeat counts once
      {"icon,spacer:minimize:close", {{}, {P::Minimise}}},    // past a second colon, nothing
      {"CLOSE:Minimize", {}},                                 // names are lower case
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseButtonLayout(c.text), c.layout) << '"' << c.text << '"';
  }
}

// The one geometry: where the layout puts a button, a press finds it.
TEST(WaylandTitleBar, PointsFindTheButtonsOfTheirLayout) {
  const ButtonLayout left = parseButtonLayout("close,minimize,maximize:");
  const ButtonLayout noMinimise = withoutUnable(standardButtons(), false, true);
  const ButtonLayout closeOnly = withoutUnable(standardButtons(), false, false);
  struct Case {
    const ButtonLayout& layout;
    double x;
    TitlePart part;
  } cases[] = {
      {left, 0, P::Close},
      {left, 27.5, P::Close},
      {left, 28, P::Minimise},
      {left, 83, P::Maximise},
      {left, 84, P::Bar},
      {left, 499, P::Bar},
      {noMinimise, 471, P::Maximise},
      {noMinimise, 443, P::Bar},
      {noMinimise, 499, P::Close},
      {closeOnly, 471, P::Bar},
      {closeOnly, 472, P::Close},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(titlePartAt(500, c.x, 5, c.layout), c.part) << c.x;
  }
  // The title keeps clear of the buttons at both ends, centred.
  TitleRoom room = titleRoom(500, left);
  EXPECT_EQ(room.x, 84);
  EXPECT_EQ(room.width, 500 - 2 * 84);
}

TEST(WaylandTitleBar, PointsFindTheirButtons) {
  struct Case {
    double x, y;
    TitlePart part;
  } cases[] = {
      {10, 10, TitlePart::Bar},      {499, 5, TitlePart::Close},    {472, 27, TitlePart::Close},
      {471, 5, TitlePart::Maximise}, {444, 5, TitlePart::Maximise}, {443, 5, TitlePart::Minimise},
      {416, 5, TitlePart::Minimise}, {415, 5, TitlePart::Bar},      {10, 28, TitlePart::None},
      {-0.5, 5, TitlePart::None},    {500, 5, TitlePart::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(titlePartAt(500, c.x, c.y), c.part) << c.x << "," << c.y;
  }
}

// A 500x628 window (its title bar counted) in its margin of 8: the margin's
// surface is 516x644.
TEST(WaylandTitleBar, TheMarginResizesItsSidesAndCorners) {
  constexpr std::uint32_t top = 1, bottom = 2, left = 4, right = 8;
  struct Case {
    double x, y;
    std::uint32_t edges;
    const char* cursor;
  } cases[] = {
      {3, 300, left, "left_side"},
      {512, 300, right, "right_side"},
      {250, 3, top, "top_side"},
      {250, 640, bottom, "bottom_side"},
      {3, 3, top | left, "top_left_corner"},
      {3, 20, top | left, "top_left_corner"},  // a corner reaches along the side
      {20, 3, top | left, "top_left_corner"},
      {30, 3, top, "top_side"},
      {3, 630, bottom | left, "bottom_left_corner"},
      {512, 640, bottom | right, "bottom_right_corner"},
      {500, 2, top | right, "top_right_corner"},
      {250, 300, 0, "default"},  // under the window itself
      {600, 3, 0, "default"},    // off the margin
      // Each band's first and last pixel, and the window's next to them.
      {0, 300, left, "left_side"},
      {7.5, 300, left, "left_side"},
      {8, 300, 0, "default"},
      {507.5, 300, 0, "default"},
      {508, 300, right, "right_side"},
      {515.5, 300, right, "right_side"},
      {516, 300, 0, "default"},
      {250, 0, top, "top_side"},
      {250, 7.5, top, "top_side"},
      {250, 8, 0, "default"},
      {250, 635.5, 0, "default"},
      {250, 636, bottom, "bottom_side"},
      {250, 643.5, bottom, "bottom_side"},
      {250, 644, 0, "default"},
      {-0.5, 300, 0, "default"},
      // A corner's last pixel along its side, and the side's first.
      {27.5, 3, top | left, "top_left_corner"},
      {28, 3, top, "top_side"},
      {487.5, 640, bottom, "bottom_side"},
      {488, 640, bottom | right, "bottom_right_corner"},
  };
  for (const Case& c : cases) {
    std::uint32_t edges = resizeEdgesAt(500, 628, c.x, c.y);
    EXPECT_EQ(edges, c.edges) << c.x << "," << c.y;
    EXPECT_STREQ(resizeCursor(edges), c.cursor) << c.x << "," << c.y;
  }
}

struct Painted {
  std::vector<std::uint32_t> pixels;
  int width, scale;
  std::uint32_t at(int x, int y) const { return pixels[(y * scale) * width + x * scale]; }
  int red(int x, int y) const { return (at(x, y) >> 16) & 0xff; }
  int green(int x, int y) const { return (at(x, y) >> 8) & 0xff; }
};

Painted paint(const TitleLook& look, int scale) {
  Painted painted{std::vector<std::uint32_t>(500 * scale * kTitleBarHeight * scale), 500 * scale,
                  scale};
  drawTitleBar(painted.pixels.data(), 500 * scale, kTitleBarHeight * scale, scale, look);
  return painted;
}

// The minimise glyph's bar, down the middle column of its button: exactly
// as many rows as the stroke is device pixels wide differ from the bar, and
// each is full ink, not a grey half-tone.
TEST(WaylandTitleBar, GlyphStrokesCoverWholeDevicePixels) {
  TitleLook look{"", true};
  for (int scale : {1, 2, 3}) {
    Painted painted = paint(look, scale);
    const std::uint32_t bar = painted.pixels[0] & 0xffffff;
    const std::uint32_t ink = 0xf5f5f5;  // the active bar's ink, 0.96 of full
    int column = (416 + 14) * scale, inked = 0;
    for (int y = 0; y < kTitleBarHeight * scale; ++y) {
      std::uint32_t pixel = painted.pixels[y * painted.width + column] & 0xffffff;
      if (pixel == bar) continue;
      ++inked;
      EXPECT_EQ(pixel, ink) << "scale " << scale << ", row " << y;
    }
    EXPECT_EQ(inked, scale) << "scale " << scale;
  }
}

// At a fractional scale the bar fills its device pixels with the buttons
// where the surface's coordinates put them.
TEST(WaylandTitleBar, AFractionalScaleDrawsAtTheDevicesPixels) {
  TitleLook look{"Letrivo", true};
  look.hovered = TitlePart::Close;
  const int width = 750, height = 42;  // 500x28 at 1.5
  std::vector<std::uint32_t> pixels(width * height);
  drawTitleBar(pixels.data(), width, height, 1.5, look);
  auto red = [&](int x, int y) { return (pixels[y * width + x] >> 16) & 0xff; };
  EXPECT_EQ(pixels.back() >> 24, 0xffu);
  EXPECT_GT(red(width - 2, 2), 150);  // the lit close button reaches the right edge
  EXPECT_GT(red(708, 2), 150);        // from 472 x 1.5 on
  EXPECT_LT(red(706, 2), 64);         // the maximise button before it stays unlit
}

// Every style marks the window that has the keyboard, and keeps its ink
// readable on its bar.
TEST(WaylandTitleBar, EachStyleTellsActiveFromInactive) {
  for (TitleStyle style : {TitleStyle::Own, TitleStyle::Dark, TitleStyle::Light}) {
    TitleLook active{"", true}, inactive{"", false};
    active.style = inactive.style = style;
    for (const TitleLook* look : {&active, &inactive}) {
      Painted painted = paint(*look, 1);
      int ink = painted.red(416 + 14, 18), bar = painted.red(2, 2);
      EXPECT_GT(std::abs(ink - bar), 90) << static_cast<int>(style) << " active " << look->active;
    }
    EXPECT_NE(paint(active, 1).at(2, 2), paint(inactive, 1).at(2, 2)) << static_cast<int>(style);
  }
  TitleLook dark{"", false}, light{"", false};
  dark.style = TitleStyle::Dark;
  light.style = TitleStyle::Light;
  EXPECT_LT(paint(dark, 1).red(2, 2), 64);  // dark even while inactive
  EXPECT_GT(paint(light, 1).red(2, 2), 200);
}

// The columns where a title's ink lies on a bar that wide, found against
// the bar without a title.
std::vector<int> titlecolumns(const std::string& title, int width) {
  std::vector<std::uint32_t> bare(width * kTitleBarHeight), titled(bare.size());
  drawTitleBar(bare.data(), width, kTitleBarHeight, 1, TitleLook{"", true});
  drawTitleBar(titled.data(), width, kTitleBarHeight, 1, TitleLook{title, true});
  std::vector<int> columns;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < kTitleBarHeight; ++y) {
      if (bare[y * width + x] == titled[y * width + x]) continue;
      columns.push_back(x);
      break;
    }
  }
  return columns;
}

// The title is centred with the width of the three buttons kept clear on
// each side; one too long for that room is cut short inside it, from the
// room's first column on.
TEST(WaylandTitleBar, TheTitleKeepsToTheRoomBetweenTheButtonsWidths) {
  const std::string longtitle(80, 'W');
  const int clear = 3 * kTitleButtonWidth;
  const struct {
    int width;
    const std::string title;
    int fillsatleast;  // columns of the room
    bool cut;
  } cases[] = {{500, longtitle, 300, true},
               {300, longtitle, 100, true},
               {200, longtitle, 20, true},
               {500, "Letrivo", 40, false},
               {168, longtitle, 0, true}};  // no room at all
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.title.size() << " letters on a bar " << c.width << " wide");
    std::vector<int> columns = titlecolumns(c.title, c.width);
    if (c.fillsatleast == 0) {
      EXPECT_TRUE(columns.empty());
      continue;
    }
    ASSERT_FALSE(columns.empty());
    EXPECT_LT(columns.back(), c.width - clear);
    EXPECT_GE(columns.back() - columns.front() + 1, c.fillsatleast);
    if (c.cut) {
      EXPECT_EQ(columns.front(), clear);
    } else {
      EXPECT_GT(columns.front(), clear);
      EXPECT_NEAR(columns.front() - clear, c.width - clear - 1 - columns.back(), 3);
    }
  }
}

TEST(WaylandTitleBar, TheActiveWindowsBarIsDarkAndAHoveredCloseRed) {
  TitleLook look{"Letrivo", true};
  for (int scale : {1, 2}) {
    Painted active = paint(look, scale);
    EXPECT_LT(active.red(2, 2), 64) << scale;
    // Every device pixel painted, opaque, to the bottom right one.
    EXPECT_EQ(active.pixels.back() >> 24, 0xffu) << scale;
  }
  TitleLook inactive{"Letrivo", false};
  EXPECT_GT(paint(inactive, 1).red(2, 2), 200);
  look.hovered = TitlePart::Close;
  Painted hovered = paint(look, 2);
  EXPECT_GT(hovered.red(500 - 26, 2), 150);
  EXPECT_LT(hovered.green(500 - 26, 2), 100);
  EXPECT_LT(hovered.red(500 - 30, 2), 64);  // the maximise button stays unlit
}

}  // namespace
