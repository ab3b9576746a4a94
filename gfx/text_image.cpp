/*
 * Renders a text's message onto an opaque white cell of fixed height and the message's own width.
 * Texts go through one shared Pango layout, so each call sets its message there before it measures
 * and draws.
 */
#include <pango/pangocairo.h>

#include <cmath>

#include "gfx/cairo_color.h"
#include "gfx/image.h"

namespace canvas::detail {
namespace {

constexpr int kCellHeight = 16;
constexpr int kFontPixels = 11;

// One layout serves every text: Pango's font lookup is the slow part, and
// it is done once.
PangoLayout* sharedLayout() {
  // Made at the first call and kept to the end of the program. The layout holds its own reference
  // to the context and its own copy of the font, so both are let go here.
  static PangoLayout* layout = [] {
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fonts);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    PangoLayout* made = pango_layout_new(context);
    g_object_unref(context);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    // An absolute size is in pixels whatever the screen's resolution setting, counted in Pango's
    // units: 11 * 1024.
    pango_font_description_set_absolute_size(font, kFontPixels * PANGO_SCALE);
    pango_layout_set_font_description(made, font);
    pango_font_description_free(font);
    return made;
  }();
  return layout;
}

}  // namespace

std::shared_ptr<const Image> renderText(const Look& look, double cx, double cy) {
  auto image = blankImage(look, cx, cy);
  image->opaque = true;
  if (look.message.empty()) return image;

  PangoLayout* layout = sharedLayout();
  pango_layout_set_text(layout, look.message.data(), static_cast<int>(look.message.size()));
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  // With cx 50 and a width of 33, the left edge is lround(33.5) = 34, a whole pixel.
  int width = logical.width;
  image->box = {static_cast<int>(std::lround(cx - width / 2.0)),
                static_cast<int>(std::lround(cy - kCellHeight / 2.0)), width, kCellHeight};
  if (width <= 0) return image;

  image->pixels.assign(static_cast<std::size_t>(width) * kCellHeight, 0xFFFFFFFFu);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image->pixels.data()),
                                          CAIRO_FORMAT_ARGB32, width, kCellHeight, width * 4);
  cairo_t* cr = cairo_create(surface);
  setSourceColor(cr, look.color);
  // Whole-number division keeps the text on the pixel grid: a logical height of 13 starts (16 -
  // 13) / 2 = 1 row down.
  cairo_move_to(cr, -logical.x, (kCellHeight - logical.height) / 2 - logical.y);
  pango_cairo_show_layout(cr, layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace canvas::detail
