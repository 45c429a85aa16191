#include "gdi_canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "gdi_font.h"
#include "wide_text.h"

namespace mirvalo::win32 {

namespace {

// Anti-aliased glyphs may spill a pixel or two past their text cell.
constexpr int kGlyphSpill = 2;

// Each drawing operation is summed up by everything that decides its
// pixels, so that a tile that saw the same operations as at the last look,
// and did not change then, is not compared again.
enum : std::uint64_t { kWritePixel = 1, kFillRect, kLine, kAntiAliasedLine, kText, kEllipse };
std::uint64_t Bits(int v) { return static_cast<std::uint32_t>(v); }

}  // namespace

GdiCanvas::GdiCanvas(BYTE charset) : charset_(charset) {
  dc_ = CreateCompatibleDC(nullptr);
  if (!dc_) throw std::runtime_error("Cannot create a memory device context.");
  originalFont_ = GetCurrentObject(dc_, OBJ_FONT);
  SetBkMode(dc_, OPAQUE);
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  SelectObject(dc_, GetStockObject(DC_BRUSH));
  SetBrushColor(brushColor_);
  Resize(0, 0);
}

GdiCanvas::~GdiCanvas() {
  SelectObject(dc_, originalFont_);
  SelectObject(dc_, originalBitmap_);
  for (const CachedFont& f : fonts_) DeleteObject(f.handle);
  if (bitmap_) DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void GdiCanvas::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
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

  FlushGdi();
  HGDIOBJ previous = SelectObject(dc_, bitmap);
  if (!originalBitmap_) originalBitmap_ = previous;
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  bits_ = static_cast<std::uint32_t*>(bits);
  width_ = width;
  height_ = height;
  strokes_.Resize(width_, height_);
  blendedLines_.Clear();
  damage_.Resize(width_, height_);
  held_.Attach(bits_, width_, width_, height_, &damage_);
}

HDC GdiCanvas::Dc() {
  held_.DrawAll();
  return dc_;
}

PixelView GdiCanvas::Pixels() {
  FlushGdi();
  held_.DrawAll();
  return {bits_, width_, width_, height_};
}

void GdiCanvas::DrawHeld(const TileMask& tiles) {
  FlushGdi();
  held_.DrawOn(tiles);
}

void GdiCanvas::BeforeGdi() {
  held_.DrawAllBeforeOtherDrawing();
  gdiPending_ = true;
}

void GdiCanvas::FlushGdi() const {
  if (gdiPending_) {
    GdiFlush();
    gdiPending_ = false;
  }
}

TColor GdiCanvas::ReadPixel(int x, int y) const {
  if (!Inside(x, y)) return kOutsidePixel;
  FlushGdi();
  held_.DrawAll();
  return ColorOfPixel(bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)]);
}

void GdiCanvas::WritePixel(int x, int y, TColor color) {
  if (!Inside(x, y)) return;
  const TileDamage::Operation operation(damage_,
                                        TileDamage::Sum({kWritePixel, Bits(x), Bits(y), color}));
  FlushGdi();
  held_.FillBox(x, y, x + 1LL, y + 1LL, PixelOf(color));
}

void GdiCanvas::SetPenColor(TColor color) { penColor_ = color; }

void GdiCanvas::SetPenWidth(int width) { penWidth_ = width; }

// Only the tiles of the very pixels written are marked: the fewer tiles,
// the less there is to compare with what the window shows.
void GdiCanvas::Fill(std::shared_ptr<const ShapePixels> spans, TColor color) {
  FlushGdi();
  held_.FillSpans(std::move(spans), PixelOf(color));
}

void GdiCanvas::SetBrushColor(TColor color) {
  brushColor_ = color;
  SetDCBrushColor(dc_, color & 0xFFFFFF);
  SetBkColor(dc_, color & 0xFFFFFF);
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

void GdiCanvas::SetFont(const FontSpec& font) {
  font_ = font;
  currentFont_ = FontHandle(font);
}

// Selecting a font is not free (Wine asks its server and the X server
// about it): only a different one is selected.
void GdiCanvas::SelectFontIntoDc() {
  if (currentFont_ == nullptr) currentFont_ = FontHandle(font_);
  if (currentFont_ != selectedFont_) {
    SelectObject(dc_, currentFont_);
    selectedFont_ = currentFont_;
  }
  const TColor ink = font_.color & 0xFFFFFF;
  if (selectedTextColour_ != ink) {
    SetTextColor(dc_, ink);
    selectedTextColour_ = ink;
  }
}

void GdiCanvas::FillRect(int x1, int y1, int x2, int y2) {
  const TileDamage::Operation operation(
      damage_, TileDamage::Sum({kFillRect, Bits(x1), Bits(y1), Bits(x2), Bits(y2), brushColor_}));
  BeforeGdi();
  const RECT r{x1, y1, x2, y2};
  ::FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  damage_.Mark(x1, y1, x2, y2);
}

void GdiCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void GdiCanvas::LineTo(int x, int y) {
  const TileDamage::Operation operation(
      damage_, TileDamage::Sum({kLine, Bits(penX_), Bits(penY_), Bits(x), Bits(y),
                                Bits(penWidth_), penColor_}));
  Fill(strokes_.Of({StrokeShape::Kind::Line, penX_, penY_, x, y, penWidth_}).pen, penColor_);
  penX_ = x;
  penY_ = y;
}

void GdiCanvas::TextOut(int x, int y, std::string_view text) {
  const TileDamage::Operation operation(
      damage_, TileDamage::Sum({kText, Bits(x), Bits(y), TileDamage::Sum({}, font_.name),
                                Bits(font_.heightPx), font_.bold, font_.color, brushColor_},
                               text));
  const std::wstring wide = Widen(text);
  if (PutCellPicture(x, y, wide)) return;
  SelectFontIntoDc();
  const int length = static_cast<int>(wide.size());
  const SIZE extent = Extent(wide);
  BeforeGdi();
  // Opaque background mode: GDI fills the whole text cell with the
  // background colour, which follows the brush.
  ExtTextOutW(dc_, x, y, 0, nullptr, wide.c_str(), static_cast<UINT>(length), nullptr);
  damage_.Mark(static_cast<long long>(x) - kGlyphSpill, static_cast<long long>(y) - kGlyphSpill,
               static_cast<long long>(x) + extent.cx + kGlyphSpill,
               static_cast<long long>(y) + extent.cy + kGlyphSpill);
}

bool GdiCanvas::PutCellPicture(int x, int y, const std::wstring& text) {
  if (x < 0 || y < 0) return false;
  if (currentFont_ == nullptr) currentFont_ = FontHandle(font_);
  const TextCell* cell = cells_.Of(currentFont_, text, font_.color, brushColor_);
  if (cell == nullptr || cell->width > width_ - x || cell->height > height_ - y) return false;
  FlushGdi();
  held_.Copy(cell->pixels, cell->width, cell->height, x, y);
  return true;
}

void GdiCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const TileDamage::Operation operation(
      damage_, TileDamage::Sum({kEllipse, Bits(x1), Bits(y1), Bits(x2), Bits(y2),
                                Bits(penWidth_), penColor_, brushColor_}));
  const StrokePixels& pixels =
      strokes_.Of({StrokeShape::Kind::Ellipse, x1, y1, x2, y2, penWidth_});
  Fill(pixels.brush, brushColor_);
  Fill(pixels.pen, penColor_);
}

// The minute marks and the second hand: each laid out once per surface
// size, and blended again from what each pixel held the last time.
void GdiCanvas::AntiAliasedLine(TColor color, double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
    Canvas::AntiAliasedLine(color, x0, y0, x1, y1);
    return;
  }
  // Adding zero turns -0 into +0: equal keys must hash alike.
  const AntiAliasedLineKey key{x0 + 0.0, y0 + 0.0, x1 + 0.0, y1 + 0.0, width_, height_};
  const TileDamage::Operation operation(
      damage_, TileDamage::Sum({kAntiAliasedLine, std::bit_cast<std::uint64_t>(key.x0),
                                std::bit_cast<std::uint64_t>(key.y0),
                                std::bit_cast<std::uint64_t>(key.x1),
                                std::bit_cast<std::uint64_t>(key.y1), color}));
  std::shared_ptr<RememberedLine> line;
  if (const std::shared_ptr<RememberedLine>* found = blendedLines_.Find(key))
    line = *found;
  else
    line = blendedLines_.Keep(key, std::make_shared<RememberedLine>(
                                       AntiAliasedLineBlends(width_, height_, x0, y0, x1, y1)));
  FlushGdi();
  // The blends lie on the surface: straight to its memory.
  held_.Blend(std::move(line), color);
}

}  // namespace mirvalo::win32
