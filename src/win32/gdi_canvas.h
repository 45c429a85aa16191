#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/present/memory_canvas.h"
#include "stroke_spans.h"
#include "text_cells.h"

namespace mirvalo::win32 {

// A clock image's drawing surface: a 32-bit top-down DIB section held in
// a memory device context. GDI finds which pixels a pen line or an
// ellipse covers (on a mask, once per shape) and draws the picture of a
// text's cell; a text whose glyphs reach past its cell GDI draws on the
// surface itself. Everything else is the memory canvas's.
class GdiCanvas final : public MemoryCanvas {
 public:
  // `charset` is the character set of every font made for this surface.
  explicit GdiCanvas(BYTE charset);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  // The memory device context, everything drawn, for copying the surface
  // to the screen.
  HDC Dc();

 private:
  struct CachedFont {
    FontSpec font;
    HFONT handle;
  };

  void NewImage(int width, int height) override;
  PixelImage Image() const override { return {bits_, width_, width_, height_}; }
  std::optional<ShapeTrace> Trace(const PenShape& shape) override { return strokes_.Trace(shape); }
  void Stroke(const PenShape& shape) override;
  std::optional<TextCellPicture> DrawCell(std::string_view text) override;
  PixelBox PaintText(int x, int y, std::string_view text) override;
  void FontChanged() override { currentFont_ = FontHandle(Font()); }
  void FinishLibraryDrawing() override { GdiFlush(); }

  HFONT FontHandle(const FontSpec& font);
  // The size of a text's cell in the selected font.
  SIZE Extent(const std::wstring& text);
  // Makes the device context's font and text colour the canvas's.
  void SelectFontIntoDc();

  BYTE charset_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ originalBitmap_ = nullptr;
  HGDIOBJ originalFont_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;

  // The font of the canvas, and the one its device context holds: a font
  // is selected only for a text that GDI draws.
  HFONT currentFont_ = nullptr;
  HFONT selectedFont_ = nullptr;
  std::optional<TColor> selectedTextColour_;
  std::vector<CachedFont> fonts_;
  std::map<std::pair<HFONT, std::wstring>, SIZE> extents_;

  StrokeSpans strokes_;
  TextCells cells_;
};

}  // namespace mirvalo::win32
