#include "line_spans.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace mirvalo {

namespace {

std::uint32_t BitReverse(std::uint32_t w) {
  std::uint32_t r = 0;
  for (int i = 0; i < 32; ++i, w >>= 1) r = (r << 1) | (w & 1);
  return r;
}

}  // namespace

void PathLine(cairo_t* cr, const PenShape& line, int left, int top) {
  // Pixel (X, Y) is the unit square whose centre is (X + 0.5, Y + 0.5).
  double ax = line.x0 + 0.5, ay = line.y0 + 0.5, bx = line.x1 + 0.5, by = line.y1 + 0.5;
  if (line.width == 1) {
    // A thin pen covers the first pixel and stops short of the last one:
    // the segment moves back half a pixel along itself, with flat ends.
    const double length = std::hypot(bx - ax, by - ay);
    const double ux = (bx - ax) / length * 0.5, uy = (by - ay) / length * 0.5;
    ax -= ux;
    ay -= uy;
    bx -= ux;
    by -= uy;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  } else {
    // A wide pen has round ends, as a GDI geometric pen does by default.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  }
  cairo_set_line_width(cr, line.width);
  cairo_move_to(cr, ax - left, ay - top);
  cairo_line_to(cr, bx - left, by - top);
}

namespace {

// The runs of set pixels in a one-bit image whose origin lies at (left,
// top) of the image the spans are meant for.
PixelSpans SpansOf(cairo_surface_t* mask, int left, int top) {
  PixelSpans spans;
  cairo_surface_flush(mask);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) return spans;
  const int width = cairo_image_surface_get_width(mask), height = cairo_image_surface_get_height(mask);
  const unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  const int words = (width + 31) / 32;
  // Bits hold the pixels in 32-bit words, the first pixel in the lowest
  // bit on a little-endian machine and in the highest on a big-endian one.
  const auto word = [&](const unsigned char* row, int i) {
    std::uint32_t w;
    std::memcpy(&w, row + 4 * i, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = BitReverse(w);
    return i == words - 1 && width % 32 != 0 ? w & ((1u << (width % 32)) - 1) : w;
  };
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    int runStart = -1;
    for (int i = 0; i < words; ++i) {
      std::uint32_t bits = word(row, i);
      int at = 0;  // bits below `at` are dealt with
      while (at < 32) {
        if (runStart < 0) {
          const std::uint32_t set = at == 0 ? bits : bits >> at;
          if (set == 0) break;
          at += std::countr_zero(set);
          runStart = 32 * i + at;
        } else {
          const std::uint32_t clear = at == 0 ? ~bits : ~bits >> at;
          if (clear == 0) break;
          at += std::countr_zero(clear);
          spans.push_back({top + y, left + runStart, left + 32 * i + at});
          runStart = -1;
        }
      }
    }
    if (runStart >= 0) spans.push_back({top + y, left + runStart, left + width});
  }
  return spans;
}

// One bit a pixel: a hand's box at 4K is a few dozen kilobytes to clear
// and read back, not half a megabyte.
cairo_t* MaskDrawing(cairo_surface_t* mask) {
  cairo_t* cr = cairo_create(mask);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  return cr;
}

}  // namespace

PixelSpans TraceLine(const PenShape& line, int left, int top, int width, int height) {
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, width, height);
  cairo_t* cr = MaskDrawing(mask);
  PathLine(cr, line, left, top);
  cairo_stroke(cr);
  cairo_destroy(cr);
  PixelSpans spans = SpansOf(mask, left, top);
  cairo_surface_destroy(mask);
  return spans;
}

void PathEllipse(cairo_t* cr, const PenShape& ellipse, int left, int top) {
  // The box's pixels [x0, x1) x [y0, y1) span the edges x0 to x1.
  const double rx = (static_cast<double>(ellipse.x1) - ellipse.x0) / 2;
  const double ry = (static_cast<double>(ellipse.y1) - ellipse.y0) / 2;
  cairo_save(cr);
  cairo_translate(cr, ellipse.x0 - left + rx, ellipse.y0 - top + ry);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_line_width(cr, ellipse.width);
}

ShapeTrace TraceEllipse(const PenShape& ellipse, int left, int top, int width, int height) {
  ShapeTrace traced;
  for (const bool outline : {false, true}) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, width, height);
    cairo_t* cr = MaskDrawing(mask);
    cairo_set_line_cap(cr, static_cast<cairo_line_cap_t>(ellipse.style));
    PathEllipse(cr, ellipse, left, top);
    if (outline)
      cairo_stroke(cr);
    else
      cairo_fill(cr);
    cairo_destroy(cr);
    (outline ? traced.pen : traced.brush) = SpansOf(mask, left, top);
    cairo_surface_destroy(mask);
  }
  return traced;
}

}  // namespace mirvalo
