/*
 * Logs drawing operations as text while another canvas does the drawing. Setters forward every
 * call but log at most a change of state; drawing calls write their line first and then forward.
 * The pen and brush colours are mirrored here because Canvas has no getters for them, while the
 * font is asked of the inner canvas.
 */
#include "tracing_canvas.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace mirvalo {

namespace {

struct Hex {
  TColor color;
};

std::ostream& operator<<(std::ostream& out, Hex h) {
  // Exactly '#', six hex digits and the terminating null.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned{RedOf(h.color)},
                unsigned{GreenOf(h.color)}, unsigned{BlueOf(h.color)});
  return out << text;
}

// The shortest decimal that reads back as the same double: whole
// coordinates print without a fraction.
struct Real {
  double value;
};

std::ostream& operator<<(std::ostream& out, Real r) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, r.value);
  // to_chars writes no terminating null, so the length comes from the end pointer.
  return out.write(text, result.ptr - text);
}

}  // namespace

// Both pen values go on each line, so setting red and then width 3 on a fresh pen logs "pen
// #ff0000 1" and "pen #ff0000 3".
void TracingCanvas::WritePen() { out_ << "pen " << Hex{penColor_} << ' ' << penWidth_ << '\n'; }

void TracingCanvas::SetPenColor(TColor color) {
  inner_.SetPenColor(color);
  if (color == penColor_) return;
  penColor_ = color;
  WritePen();
}

void TracingCanvas::SetPenWidth(int width) {
  inner_.SetPenWidth(width);
  if (width == penWidth_) return;
  penWidth_ = width;
  WritePen();
}

void TracingCanvas::SetBrushColor(TColor color) {
  inner_.SetBrushColor(color);
  // Not logged by itself: the colour shows up in the next fill line.
  brushColor_ = color;
}

void TracingCanvas::SetFont(const FontSpec& font) {
  // Compared before the inner canvas takes the new font, after which the two would be equal.
  const bool changed = !(font == inner_.Font());
  inner_.SetFont(font);
  if (!changed) return;
  out_ << "font " << font.name << ' ' << font.heightPx << ' ' << (font.bold ? "bold" : "regular")
       << ' ' << Hex{font.color} << '\n';
}

void TracingCanvas::FillRect(int x1, int y1, int x2, int y2) {
  out_ << "fill " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << ' ' << Hex{brushColor_} << '\n';
  inner_.FillRect(x1, y1, x2, y2);
}

void TracingCanvas::MoveTo(int x, int y) {
  out_ << "moveto " << x << ' ' << y << '\n';
  inner_.MoveTo(x, y);
}

void TracingCanvas::LineTo(int x, int y) {
  out_ << "lineto " << x << ' ' << y << '\n';
  inner_.LineTo(x, y);
}

void TracingCanvas::TextOut(int x, int y, std::string_view text) {
  out_ << "text " << x << ' ' << y << ' ' << text << '\n';
  inner_.TextOut(x, y, text);
}

void TracingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  out_ << "ellipse " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << '\n';
  inner_.Ellipse(x1, y1, x2, y2);
}

void TracingCanvas::AntiAliasedLine(TColor color, double x0, double y0, double x1, double y1) {
  out_ << "aaline " << Hex{color} << ' ' << Real{x0} << ' ' << Real{y0} << ' ' << Real{x1} << ' '
       << Real{y1} << '\n';
  // Forwarded whole, so the inner canvas's own override draws it.
  inner_.AntiAliasedLine(color, x0, y0, x1, y1);
}

}  // namespace mirvalo
