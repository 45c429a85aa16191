#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "color.h"
#include "recent_cache.h"

namespace mirvalo::win32 {

// What a text drawn on an opaque background leaves in its cell: DIB
// pixels, row after row, shared so that drawing still held outlives the
// cache forgetting them.
struct TextCell {
  int width = 0;
  int height = 0;
  std::shared_ptr<const std::vector<std::uint32_t>> pixels;
};

// Pictures of text cells, drawn once with GDI and kept. A text whose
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

  // The picture of `text` in `font` (which must outlive the pictures) with
  // `ink` on `brush`, or null when some glyph reaches past the cell or the
  // cell is empty.
  const TextCell* Of(HFONT font, const std::wstring& text, TColor ink, TColor brush);

 private:
  struct Key {
    HFONT font;
    std::wstring text;
    TColor ink;
    TColor brush;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  // Twice, on two backgrounds that every ink differs from: the cell must
  // come out the same on both and nothing around it may change.
  std::optional<TextCell> Draw(const Key& key);
  std::optional<TextCell> DrawInFont(const Key& key);

  HDC dc_ = nullptr;
  HGDIOBJ originalFont_ = nullptr;
  HGDIOBJ originalBitmap_ = nullptr;
  // A clock writes 24 texts in two fonts and one set of colours; a text
  // that cannot be copied is kept as such, so that it is not tried again.
  RecentCache<Key, std::optional<TextCell>, KeyHash> cells_{128};
};

}  // namespace mirvalo::win32
