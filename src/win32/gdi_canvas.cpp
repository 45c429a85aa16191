#include "gdi_canvas.h"

#include <algorithm>
#include <stdexcept>

#include "gdi_font.h"
#include "wide_text.h"

namespace mirvalo::win32 {

namespace {

// Anti-aliased glyphs may spill a pixel or two past their text cell.
constexpr int kGlyphSpill = 2;

}  // namespace

GdiCanvas::GdiCanvas(BYTE charset) : charset_(charset) {
  dc_ = CreateCompatibleDC(nullptr);
  if (!dc_) throw std::runtime_error("Cannot create a memory device context.");
  originalFont_ = GetCurrentObject(dc_, OBJ_FONT);
  SetBkMode(dc_, OPAQUE);
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  SelectObject(dc_, GetStockObject(DC_BRUSH));
  Resize(0, 0);
}

GdiCanvas::~GdiCanvas() {
  SelectObject(dc_, originalFont_);
  SelectObject(dc_, originalBitmap_);
  for (const CachedFont& f : fonts_) DeleteObject(f.handle);
  if (bitmap_) DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void GdiCanvas::NewImage(int width, int height) {
  // GDI has no empty bitmaps; an empty surface keeps one hidden pixel.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = std::max(width, 1);
  info.bmiHeader.biHeight = -std::max(height, 1);  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) throw std::runtime_error("Cannot create the clock's bitmap.");

  GdiFlush();
  HGDIOBJ previous = SelectObject(dc_, bitmap);
  if (!originalBitmap_) originalBitmap_ = previous;
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  bits_ = static_cast<std::uint32_t*>(bits);
  width_ = width;
  height_ = height;
  strokes_.Resize(width_, height_);
}

HDC GdiCanvas::Dc() {
  ReadyForLibraryRead();
  return dc_;
}

// Only for drawing afresh, the reference for what is traced: GDI's own
// pen and brush.
void GdiCanvas::Stroke(const PenShape& shape) {
  HPEN pen = CreatePen(PS_SOLID, shape.width, PenColor() & 0xFFFFFF);
  if (!pen) throw std::runtime_error("Cannot create a pen.");
  HGDIOBJ previous = SelectObject(dc_, pen);
  SetDCBrushColor(dc_, BrushColor() & 0xFFFFFF);
  if (shape.kind == PenShape::Kind::kLine) {
    MoveToEx(dc_, shape.x0, shape.y0, nullptr);
    ::LineTo(dc_, shape.x1, shape.y1);
  } else {
    ::Ellipse(dc_, shape.x0, shape.y0, shape.x1, shape.y1);
  }
  SelectObject(dc_, previous);
  DeleteObject(pen);
}

HFONT GdiCanvas::FontHandle(const FontSpec& font) {
  for (const CachedFont& f : fonts_) {
    if (f.font.name == font.name && f.font.heightPx == font.heightPx && f.font.bold == font.bold) {
      return f.handle;
    }
  }
  HFONT handle = CreateGdiFont(font, font.heightPx, charset_);
  if (!handle) throw std::runtime_error("Cannot create the font " + font.name + ".");
  fonts_.push_back({font, handle});
  return handle;
}

// The clock writes the same 24 texts in the same two fonts every tick.
SIZE GdiCanvas::Extent(const std::wstring& text) {
  const auto key = std::make_pair(selectedFont_, text);
  if (auto known = extents_.find(key); known != extents_.end()) return known->second;
  SIZE extent{};
  GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &extent);
  return extents_.emplace(key, extent).first->second;
}

// Selecting a font is not free (Wine asks its server and the X server
// about it): only a different one is selected.
void GdiCanvas::SelectFontIntoDc() {
  if (currentFont_ == nullptr) currentFont_ = FontHandle(Font());
  if (currentFont_ != selectedFont_) {
    SelectObject(dc_, currentFont_);
    selectedFont_ = currentFont_;
  }
  const TColor ink = Font().color & 0xFFFFFF;
  if (selectedTextColour_ != ink) {
    SetTextColor(dc_, ink);
    selectedTextColour_ = ink;
  }
}

std::optional<TextCellPicture> GdiCanvas::DrawCell(std::string_view text) {
  if (currentFont_ == nullptr) currentFont_ = FontHandle(Font());
  return cells_.Draw(currentFont_, Widen(text), Font().color, BrushColor());
}

PixelBox GdiCanvas::PaintText(int x, int y, std::string_view text) {
  const std::wstring wide = Widen(text);
  SelectFontIntoDc();
  const SIZE extent = Extent(wide);
  // Opaque background mode: GDI fills the whole text cell with the
  // background colour, the brush's.
  SetBkColor(dc_, BrushColor() & 0xFFFFFF);
  ExtTextOutW(dc_, x, y, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
  return {static_cast<long long>(x) - kGlyphSpill, static_cast<long long>(y) - kGlyphSpill,
          static_cast<long long>(x) + extent.cx + kGlyphSpill, static_cast<long long>(y) + extent.cy + kGlyphSpill};
}

}  // namespace mirvalo::win32
