#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "core/draw/color.h"
#include "core/present/memory_canvas.h"

namespace mirvalo::win32 {

// Pictures of text cells, drawn with GDI on a scratch bitmap. A text whose
// glyphs stay inside its cell leaves the same pixels wherever it is drawn
// in the same font and colours, so copying its picture is the same as
// drawing it, and far cheaper: each ExtTextOutW renders its glyphs afresh,
// and under Wine each font selection also asks its server and the X
// server about the font's settings.
class TextCells {
 public:
  TextCells();
  ~TextCells();
  TextCells(const TextCells&) = delete;
  TextCells& operator=(const TextCells&) = delete;

  // The picture of `text` in `font` with `ink` on `brush`, or none when
  // some glyph reaches past the cell or the cell is empty.
  std::optional<TextCellPicture> Draw(HFONT font, const std::wstring& text, TColor ink, TColor brush);

 private:
  // Twice, on two backgrounds that every ink differs from: the cell must
  // come out the same on both and nothing around it may change.
  std::optional<TextCellPicture> DrawInFont(const std::wstring& text, TColor ink, TColor brush);

  HDC dc_ = nullptr;
  HGDIOBJ originalFont_ = nullptr;
  HGDIOBJ originalBitmap_ = nullptr;
};

}  // namespace mirvalo::win32
