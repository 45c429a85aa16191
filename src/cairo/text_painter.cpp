/*
 * Lays out text with Pango, either to measure it or to draw it on a Cairo context. Both ways go
 * through one helper, so family, weight and size are chosen alike, and no layout or font
 * description outlives a call.
 */
#include "text_painter.h"

#include <pango/pangocairo.h>

#include <string>

#include "cairo_canvas.h"

namespace mirvalo {
namespace {

// The caller owns the layout and must drop it with g_object_unref.
PangoLayout* MakeLayout(cairo_t* cr, const FontSpec& font, std::string_view text) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  // The same family choice as the clock image's texts.
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, FontFamilyFor(font.name).c_str());
  pango_font_description_set_weight(description,
                                    font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // A character height in pixels, as a negative GDI font height gives it.
  pango_font_description_set_absolute_size(description, font.heightPx * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  // The layout holds its own copy of the description by now.
  pango_font_description_free(description);
  // The length goes along because a string_view need not end in a zero byte.
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  return layout;
}

}  // namespace

Size TextPainter::Measure(const FontSpec& font, std::string_view text) {
  // Pango needs a Cairo context even to measure; one pixel is enough, as nothing is drawn.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  PangoLayout* layout = MakeLayout(cr, font, text);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return {width, height};
}

void TextPainter::Draw(cairo_t* cr, const FontSpec& font, std::string_view text, double x,
                       double y) {
  PangoLayout* layout = MakeLayout(cr, font, text);
  SetSourceColour(cr, font.color);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

}  // namespace mirvalo
