#include "stroke_spans.h"

#include <algorithm>
#include <stdexcept>

namespace mirvalo::win32 {

namespace {

constexpr COLORREF kSet = RGB(255, 255, 255);
constexpr COLORREF kClear = RGB(0, 0, 0);

// The box that holds every pixel of the shape, cut to the surface: for a
// line its ends, widened by more than the pen's reach; for an ellipse the
// whole surface, as an ellipse narrower than its pen has its inside
// filled well beyond its box (so Wine does).
RECT BoxOf(const PenShape& s, int width, int height) {
  if (s.kind == PenShape::Kind::kEllipse) return RECT{0, 0, width, height};
  const long long reach = std::max(s.width, 1) + 4LL;
  const long long left = std::min<long long>(s.x0, s.x1) - reach;
  const long long top = std::min<long long>(s.y0, s.y1) - reach;
  const long long right = std::max<long long>(s.x0, s.x1) + reach + 1;
  const long long bottom = std::max<long long>(s.y0, s.y1) + reach + 1;
  return RECT{static_cast<LONG>(std::clamp<long long>(left, 0, width)),
              static_cast<LONG>(std::clamp<long long>(top, 0, height)),
              static_cast<LONG>(std::clamp<long long>(right, 0, width)),
              static_cast<LONG>(std::clamp<long long>(bottom, 0, height))};
}

}  // namespace

StrokeSpans::StrokeSpans() {
  dc_ = CreateCompatibleDC(nullptr);
  if (!dc_) throw std::runtime_error("Cannot create a memory device context.");
  Resize(0, 0);
}

StrokeSpans::~StrokeSpans() {
  SelectObject(dc_, originalBitmap_);
  if (bitmap_) DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void StrokeSpans::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = std::max(width, 1);
  info.header.biHeight = -std::max(height, 1);  // top-down rows
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  info.header.biCompression = BI_RGB;
  info.colours[1] = RGBQUAD{255, 255, 255, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc_, reinterpret_cast<const BITMAPINFO*>(&info),
                                    DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) throw std::runtime_error("Cannot create the clock's stroke mask.");
  HGDIOBJ previous = SelectObject(dc_, bitmap);
  if (!originalBitmap_) originalBitmap_ = previous;
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  bits_ = static_cast<const std::uint8_t*>(bits);
  stride_ = ((static_cast<std::size_t>(std::max(width, 1)) + 31) / 32) * 4;
  width_ = width;
  height_ = height;
  PatBlt(dc_, 0, 0, std::max(width, 1), std::max(height, 1), BLACKNESS);
  GdiFlush();
}

ShapeTrace StrokeSpans::Trace(const PenShape& shape) {
  ShapeTrace traced;
  const RECT box = BoxOf(shape, width_, height_);
  if (box.left < box.right && box.top < box.bottom) {
    Collect(shape, kSet, BLACK_BRUSH, box, traced.pen);
    // An ellipse's inside keeps the brush's colour where the pen's
    // outline does not cover it.
    if (shape.kind == PenShape::Kind::kEllipse) Collect(shape, kClear, WHITE_BRUSH, box, traced.brush);
  }
  return traced;
}

void StrokeSpans::Collect(const PenShape& shape, COLORREF pen, int brushStock,
                          const RECT& box, PixelSpans& out) {
  HPEN gdiPen = CreatePen(PS_SOLID, shape.width, pen);
  if (!gdiPen) throw std::runtime_error("Cannot create a pen.");
  HGDIOBJ previousPen = SelectObject(dc_, gdiPen);
  HGDIOBJ previousBrush = SelectObject(dc_, GetStockObject(brushStock));
  if (shape.kind == PenShape::Kind::kLine) {
    MoveToEx(dc_, shape.x0, shape.y0, nullptr);
    LineTo(dc_, shape.x1, shape.y1);
  } else {
    Ellipse(dc_, shape.x0, shape.y0, shape.x1, shape.y1);
  }
  SelectObject(dc_, previousBrush);
  SelectObject(dc_, previousPen);
  DeleteObject(gdiPen);
  GdiFlush();

  // A hand's box is mostly empty: whole empty bytes are passed over at once.
  for (int y = box.top; y < box.bottom; ++y) {
    const std::uint8_t* row = bits_ + static_cast<std::size_t>(y) * stride_;
    const auto set = [row](int x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; };
    for (int x = box.left; x < box.right;) {
      if ((x & 7) == 0 && row[x >> 3] == 0) {
        x += 8;
        continue;
      }
      if (!set(x)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < box.right && set(x)) ++x;
      out.push_back({y, start, x});
    }
  }
  PatBlt(dc_, box.left, box.top, box.right - box.left, box.bottom - box.top, BLACKNESS);
  GdiFlush();
}

}  // namespace mirvalo::win32
