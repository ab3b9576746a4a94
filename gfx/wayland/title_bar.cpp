#include "gfx/wayland/title_bar.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>

namespace canvas::detail::wayland {

std::vector<TitleButton> titleButtons(int width) {
  return {{TitlePart::Minimise, width - 3 * kTitleButtonWidth},
          {TitlePart::Maximise, width - 2 * kTitleButtonWidth},
          {TitlePart::Close, width - kTitleButtonWidth}};
}

TitlePart titlePartAt(int width, double x, double y) {
  if (x < 0 || y < 0 || x >= width || y >= kTitleBarHeight) return TitlePart::None;
  for (const TitleButton& button : titleButtons(width)) {
    if (x >= button.x && x < button.x + kTitleButtonWidth) return button.part;
  }
  return TitlePart::Bar;
}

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

// The glyph of a button whose box starts at x: a bar, a square (two when
// the window is maximised) or a cross, in strokes a pixel wide.
void drawGlyph(cairo_t* cr, TitlePart part, double x, bool maximized) {
  double cx = x + kTitleButtonWidth / 2.0, cy = kTitleBarHeight / 2.0, r = 4.5;
  cairo_set_line_width(cr, 1.2);
  switch (part) {
    case TitlePart::Minimise:
      cairo_move_to(cr, cx - r, cy + r - 0.5);
      cairo_line_to(cr, cx + r, cy + r - 0.5);
      break;
    case TitlePart::Maximise:
      if (maximized) {
        cairo_rectangle(cr, cx - r + 0.5, cy - r + 2.5, 2 * r - 2, 2 * r - 2);
        cairo_move_to(cr, cx - r + 2.5, cy - r + 2.5);
        cairo_line_to(cr, cx - r + 2.5, cy - r + 0.5);
        cairo_line_to(cr, cx + r + 0.5, cy - r + 0.5);
        cairo_line_to(cr, cx + r + 0.5, cy + r - 1.5);
        cairo_line_to(cr, cx + r - 1.5, cy + r - 1.5);
      } else {
        cairo_rectangle(cr, cx - r + 0.5, cy - r + 0.5, 2 * r - 1, 2 * r - 1);
      }
      break;
    case TitlePart::Close:
      cairo_move_to(cr, cx - r, cy - r);
      cairo_line_to(cr, cx + r, cy + r);
      cairo_move_to(cr, cx + r, cy - r);
      cairo_line_to(cr, cx - r, cy + r);
      break;
    default:
      return;
  }
  cairo_stroke(cr);
}

void drawTitle(cairo_t* cr, const TitleLook& look, int width, Colour ink) {
  std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(pango_cairo_create_layout(cr),
                                                                 g_object_unref);
  std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> font(
      pango_font_description_from_string("Sans Bold"), pango_font_description_free);
  pango_font_description_set_absolute_size(font.get(), 13 * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font.get());
  pango_layout_set_text(layout.get(), look.title.c_str(), -1);
  // Centred on the bar, and cut short before the buttons.
  int room = width - 2 * 3 * kTitleButtonWidth;
  if (room <= 0) return;
  pango_layout_set_width(layout.get(), room * PANGO_SCALE);
  pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
  int textWidth = 0, textHeight = 0;
  pango_layout_get_pixel_size(layout.get(), &textWidth, &textHeight);
  fill(cr, ink);
  cairo_move_to(cr, 3 * kTitleButtonWidth, (kTitleBarHeight - textHeight) / 2.0);
  pango_cairo_show_layout(cr, layout.get());
}

}  // namespace

void drawTitleBar(std::uint32_t* pixels, int width, int height, int scale, const TitleLook& look) {
  // The active window's bar is dark, the others' light, as desktops mark
  // the window that has the keyboard.
  const Colour bar = look.active ? Colour{0.19, 0.21, 0.25} : Colour{0.90, 0.90, 0.90};
  const Colour ink = look.active ? Colour{0.96, 0.96, 0.96} : Colour{0.50, 0.50, 0.50};
  const Colour hover = look.active ? Colour{0.29, 0.32, 0.37} : Colour{0.82, 0.82, 0.82};
  const Colour closeHover{0.79, 0.25, 0.25};
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  fill(cr, bar);
  cairo_paint(cr);
  int logicalWidth = width / scale;
  drawTitle(cr, look, logicalWidth, ink);
  for (const TitleButton& button : titleButtons(logicalWidth)) {
    double x = button.x;
    bool lit = look.hovered == button.part;
    bool closing = lit && button.part == TitlePart::Close;
    if (lit) {
      Colour under = closing ? closeHover : hover;
      if (look.pressed) under = {under.r * 0.8, under.g * 0.8, under.b * 0.8};
      fill(cr, under);
      cairo_rectangle(cr, x, 0, kTitleButtonWidth, kTitleBarHeight);
      cairo_fill(cr);
    }
    fill(cr, closing ? Colour{1, 1, 1} : ink);
    drawGlyph(cr, button.part, x, look.maximized);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

}  // namespace canvas::detail::wayland
