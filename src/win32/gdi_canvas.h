#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "held_drawing.h"
#include "picture_canvas.h"
#include "pixel_view.h"
#include "remembered_line.h"
#include "stroke_spans.h"
#include "text_cells.h"
#include "tile_damage.h"

namespace mirvalo::win32 {

// A clock image's drawing surface: a 32-bit top-down DIB section held in
// a memory device context. Filled rectangles go through GDI; pen lines
// and ellipses fill the pixels GDI would set (learnt once per shape),
// texts copy the picture of their cell (drawn once by GDI) or, where
// glyphs reach past the cell, are drawn by GDI; single pixels are read and
// written straight in the DIB's memory. Every change marks the tiles it
// touched, so that a window looks for what a tick changed only there.
//
// What is drawn in memory is held until the tick is looked at (see
// HeldDrawing) and then drawn only on the tiles that can change; anything
// that reads the pixels, and any drawing by GDI, has it drawn first.
class GdiCanvas final : public PictureCanvas {
 public:
  // `charset` is the character set of every font made for this surface.
  explicit GdiCanvas(BYTE charset);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  // A new bitmap of this size; its contents are undefined until filled.
  void Resize(int width, int height) override;
  // The memory device context, everything held drawn, for copying the
  // surface to the screen.
  HDC Dc();
  // The tiles drawn on since the damage was last cleared (all of them
  // after a resize).
  TileDamage& Damage() override { return damage_; }
  // The pixels as they are now, everything held and GDI's drawing
  // finished, for finding what changed.
  PixelView Pixels() override;
  void MarkHeld() override { held_.MarkHeld(); }
  void DrawHeld(const TileMask& tiles) override;
  void DropHeld() override { held_.Drop(); }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  TColor ReadPixel(int x, int y) const override;
  void WritePixel(int x, int y, TColor color) override;

  void SetPenColor(TColor color) override;
  void SetPenWidth(int width) override;
  void SetBrushColor(TColor color) override;
  void SetFont(const FontSpec& font) override;
  const FontSpec& Font() const override { return font_; }

  void FillRect(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void AntiAliasedLine(TColor color, double x0, double y0, double x1, double y1) override;

 private:
  struct CachedFont {
    FontSpec font;
    HFONT handle;
  };

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  void Fill(std::shared_ptr<const ShapePixels> spans, TColor color);
  // Before GDI draws: what is held comes first, and the rest of the tick
  // is drawn at once.
  void BeforeGdi();
  // Before the DIB's memory is touched: GDI has finished.
  void FlushGdi() const;
  HFONT FontHandle(const FontSpec& font);
  // The size of a text's cell in the selected font.
  SIZE Extent(const std::wstring& text);
  // Lays the cell's picture with its top-left corner at (x, y); false when
  // the text must be drawn by GDI.
  bool PutCellPicture(int x, int y, const std::wstring& text);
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

  TColor penColor_ = clBlack;
  int penWidth_ = 1;
  // The font of the canvas, and the one its device context holds: a font
  // is selected only for a text that GDI draws.
  HFONT currentFont_ = nullptr;
  HFONT selectedFont_ = nullptr;
  std::optional<TColor> selectedTextColour_;
  TColor brushColor_ = 0xFFFFFF;
  FontSpec font_;
  std::vector<CachedFont> fonts_;
  std::map<std::pair<HFONT, std::wstring>, SIZE> extents_;
  int penX_ = 0;
  int penY_ = 0;

  StrokeSpans strokes_;
  TextCells cells_;
  // Enough for the 60 minute marks and the second hand's 60 places.
  RememberedLines blendedLines_{160};
  TileDamage damage_;
  mutable HeldDrawing held_;
  mutable bool gdiPending_ = false;
};

}  // namespace mirvalo::win32
