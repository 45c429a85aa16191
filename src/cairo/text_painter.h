#pragma once
#include <cairo.h>

#include <string_view>

#include "core/draw/font.h"
#include "core/window/saver_shell.h"

namespace mirvalo {

// One line of text in a window font, laid out with Pango.
class TextPainter {
 public:
  // The size of the text's logical box.
  static Size Measure(const FontSpec& font, std::string_view text);
  // Draws the text with its logical box's top-left corner at (x, y), in the
  // font's colour, over what is there.
  static void Draw(cairo_t* cr, const FontSpec& font, std::string_view text, double x, double y);
};

}  // namespace mirvalo
