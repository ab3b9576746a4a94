#include <pango/pangocairo.h>

#include <cmath>

#include "gfx/raster/cairo_color.h"
#include "gfx/raster/image.h"
#include "gfx/shortage.h"

namespace canvas::detail {
namespace {

constexpr int kCellHeight = 16;  // in window units
constexpr int kFontPixels = 11;

// One layout serves every text: Pango's font lookup is the slow part, and
// it is done once; only the font's size follows the scale.
PangoLayout* sharedLayout(double scale) {
  static double sizedFor = 0;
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
    return made;
  }();
  if (sizedFor != scale) {
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(font, kFontPixels * scale * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    sizedFor = scale;
  }
  return layout;
}

}  // namespace

std::string drawableText(std::string message) {
  auto size = static_cast<gssize>(message.size());
  if (g_utf8_validate_len(message.data(), size, nullptr)) return message;
  gchar* valid = g_utf8_make_valid(message.data(), size);
  std::string made = valid;
  g_free(valid);
  return made;
}

std::shared_ptr<const Image> renderText(const Look& look, Placing at) {
  auto image = blankImage(look, at);
  image->opaque = true;
  if (look.message.empty()) return image;

  PangoLayout* layout = sharedLayout(at.scale);
  pango_layout_set_text(layout, look.message.data(), static_cast<int>(look.message.size()));
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  int width = logical.width;
  int height = static_cast<int>(std::lround(kCellHeight * at.scale));
  image->box = {nearPixel(at.deviceX() - width / 2.0), nearPixel(at.deviceY() - height / 2.0),
                width, height};
  if (width <= 0) return image;

  image->pixels.assign(static_cast<std::size_t>(width) * height, 0xFFFFFFFFu);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image->pixels.data()),
                                          CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_t* cr = cairo_create(surface);
  setSourceColor(cr, look.color);
  // The logical box, not the ink, is centred in the cell, so that texts in
  // the font share their baseline whatever their letters; the halving is
  // in whole pixels, which keeps the hinted rows of the glyphs sharp.
  cairo_move_to(cr, -logical.x, (height - logical.height) / 2 - logical.y);
  pango_cairo_show_layout(cr, layout);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (status == CAIRO_STATUS_NO_MEMORY) memoryShortage();
  return image;
}

}  // namespace canvas::detail
