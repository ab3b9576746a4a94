#include "gfx/wayland/title_bar.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace canvas::detail::wayland {

// The margin's bands each resize their side; within a corner's reach along
// a band, the neighbouring side too.
std::uint32_t resizeEdgesAt(int width, int height, double x, double y) {
  constexpr std::uint32_t kTop = 1, kBottom = 2, kLeft = 4, kRight = 8;
  const double m = kResizeMargin, c = kResizeCorner;
  if (x < 0 || y < 0 || x >= width + 2 * m || y >= height + 2 * m) return 0;
  bool leftBand = x < m, rightBand = x >= m + width;
  bool topBand = y < m, bottomBand = y >= m + height;
  std::uint32_t across = (x < m + c ? kLeft : 0) | (x >= m + width - c ? kRight : 0);
  std::uint32_t along = (y < m + c ? kTop : 0) | (y >= m + height - c ? kBottom : 0);
  std::uint32_t edges = 0;
  if (topBand) edges |= kTop | across;
  if (bottomBand) edges |= kBottom | across;
  if (leftBand) edges |= kLeft | along;
  if (rightBand) edges |= kRight | along;
  return edges;
}

const char* resizeCursor(std::uint32_t edges) {
  switch (edges) {
    case 1:
      return "top_side";
    case 2:
      return "bottom_side";
    case 4:
      return "left_side";
    case 8:
      return "right_side";
    case 5:
      return "top_left_corner";
    case 9:
      return "top_right_corner";
    case 6:
      return "bottom_left_corner";
    case 10:
      return "bottom_right_corner";
    default:
      return "default";
  }
}

namespace {

struct Colour {
  double r, g, b;
};

void fill(cairo_t* cr, Colour colour) { cairo_set_source_rgb(cr, colour.r, colour.g, colour.b); }
Colour dimmed(Colour c) { return {c.r * 0.8, c.g * 0.8, c.b * 0.8}; }

struct Palette {
  Colour bar, ink, hover;
};

// Active and inactive differ in every style, as desktops mark the window
// that has the keyboard; the dark and light ones follow Adwaita's bars.
Palette paletteOf(TitleStyle style, bool active) {
  switch (style) {
    case TitleStyle::Dark:
      return active ? Palette{{0.19, 0.19, 0.19}, {1, 1, 1}, {0.27, 0.27, 0.27}}
                    : Palette{{0.14, 0.14, 0.14}, {0.57, 0.57, 0.57}, {0.22, 0.22, 0.22}};
    case TitleStyle::Light:
      return active ? Palette{{0.92, 0.92, 0.92}, {0.18, 0.20, 0.21}, {0.84, 0.84, 0.84}}
                    : Palette{{0.98, 0.98, 0.98}, {0.57, 0.57, 0.57}, {0.90, 0.90, 0.90}};
    case TitleStyle::Own:
      break;
  }
  return active ? Palette{{0.19, 0.21, 0.25}, {0.96, 0.96, 0.96}, {0.29, 0.32, 0.37}}
                : Palette{{0.90, 0.90, 0.90}, {0.50, 0.50, 0.50}, {0.82, 0.82, 0.82}};
}

// A stroke of a whole number of device pixels along a row or a column
// covers whole pixels when its middle lies on a pixel's middle (an odd
// width) or on its edge (an even one): one row of full ink, not two grey.
double onPixels(double at, int lineWidth) {
  return lineWidth % 2 ? std::floor(at) + 0.5 : std::round(at);
}

// The glyph of a button whose box starts at x: a bar, a square (two when
// the window is maximised) or a cross, in device pixels, strokes a whole
// number of them wide.
void drawGlyph(cairo_t* cr, TitlePart part, double x, double scale, bool maximized) {
  int w = std::max(1, static_cast<int>(std::lround(scale)));
  double cx = std::round((x + kTitleButtonWidth / 2.0) * scale);
  double cy = std::round(kTitleBarHeight / 2.0 * scale);
  double r = std::floor(4.5 * scale), step = std::round(2 * scale);
  double left = onPixels(cx - r, w), right = onPixels(cx + r, w);
  double top = onPixels(cy - r, w), bottom = onPixels(cy + r, w);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  switch (part) {
    case TitlePart::Minimise:
      cairo_move_to(cr, left, bottom);
      cairo_line_to(cr, right, bottom);
      break;
    case TitlePart::Maximise:
      if (maximized) {
        cairo_rectangle(cr, left, top + step, right - left - step, bottom - top - step);
        cairo_move_to(cr, left + step, top + step);
        cairo_line_to(cr, left + step, top);
        cairo_line_to(cr, right, top);
        cairo_line_to(cr, right, bottom - step);
        cairo_line_to(cr, right - step, bottom - step);
      } else {
        cairo_rectangle(cr, left, top, right - left, bottom - top);
      }
      break;
    case TitlePart::Close:
      cairo_move_to(cr, left, top);
      cairo_line_to(cr, right, bottom);
      cairo_move_to(cr, right, top);
      cairo_line_to(cr, left, bottom);
      break;
    default:
      return;
  }
  cairo_stroke(cr);
}

// The title's pixel size follows the desktop's text scaling factor up to
// the largest that the bar's height holds.
constexpr double kTitleTextSize = 13, kLargestTitleTextSize = 20;

void drawTitle(cairo_t* cr, const TitleLook& look, int width, Colour ink) {
  TitleRoom room = titleRoom(width, look.buttons);
  if (room.width <= 0) return;
  std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(pango_cairo_create_layout(cr),
                                                                 g_object_unref);
  std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> font(
      pango_font_description_from_string("Sans Bold"), pango_font_description_free);
  double size = std::clamp(kTitleTextSize * look.textScale, 6.0, kLargestTitleTextSize);
  pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font.get());
  pango_layout_set_text(layout.get(), look.title.c_str(), -1);
  // Centred on the bar, and cut short before the buttons.
  pango_layout_set_width(layout.get(), room.width * PANGO_SCALE);
  pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
  int textWidth = 0, textHeight = 0;
  pango_layout_get_pixel_size(layout.get(), &textWidth, &textHeight);
  fill(cr, ink);
  cairo_move_to(cr, room.x, (kTitleBarHeight - textHeight) / 2.0);
  pango_cairo_show_layout(cr, layout.get());
}

}  // namespace

void drawTitleBar(std::uint32_t* pixels, int width, int height, double scale,
                  const TitleLook& look) {
  const Palette palette = paletteOf(look.style, look.active);
  const Colour closeHover{0.79, 0.25, 0.25};
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_t* cr = cairo_create(surface);
  fill(cr, palette.bar);
  cairo_paint(cr);
  int logicalWidth = static_cast<int>(std::lround(width / scale));
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  drawTitle(cr, look, logicalWidth, palette.ink);
  cairo_restore(cr);
  for (const TitleButton& button : titleButtons(logicalWidth, look.buttons)) {
    bool lit = look.hovered == button.part;
    bool closing = lit && button.part == TitlePart::Close;
    if (lit) {
      Colour under = closing ? closeHover : palette.hover;
      fill(cr, look.pressed ? dimmed(under) : under);
      // Whole device pixels, so that neighbouring boxes meet without a seam.
      double from = std::round(button.x * scale);
      double to = std::round((button.x + kTitleButtonWidth) * scale);
      cairo_rectangle(cr, from, 0, to - from, height);
      cairo_fill(cr);
    }
    fill(cr, closing ? Colour{1, 1, 1} : palette.ink);
    drawGlyph(cr, button.part, button.x, scale, look.maximized);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

}  // namespace canvas::detail::wayland
