#include "text_cells.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace mirvalo::win32 {

namespace {

struct Scratch {
  HBITMAP bitmap = nullptr;
  std::uint32_t* bits = nullptr;
};

Scratch MakeScratch(HDC dc, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows, as the surface's
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  return {bitmap, static_cast<std::uint32_t*>(bits)};
}

}  // namespace

TextCells::TextCells() {
  dc_ = CreateCompatibleDC(nullptr);
  if (!dc_) throw std::runtime_error("Cannot create a memory device context.");
  originalFont_ = GetCurrentObject(dc_, OBJ_FONT);
  originalBitmap_ = GetCurrentObject(dc_, OBJ_BITMAP);
  // As the surface draws its texts: the cell filled with the background.
  SetBkMode(dc_, OPAQUE);
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

TextCells::~TextCells() {
  SelectObject(dc_, originalFont_);
  SelectObject(dc_, originalBitmap_);
  DeleteDC(dc_);
}

std::optional<TextCellPicture> TextCells::Draw(HFONT font, const std::wstring& text, TColor ink,
                                               TColor brush) {
  // The font goes back out at the end: a font still selected somewhere
  // cannot be deleted.
  SelectObject(dc_, font);
  std::optional<TextCellPicture> drawn = DrawInFont(text, ink & 0xFFFFFF, brush & 0xFFFFFF);
  SelectObject(dc_, originalFont_);
  return drawn;
}

std::optional<TextCellPicture> TextCells::DrawInFont(const std::wstring& text, TColor ink,
                                                     TColor brush) {
  const int length = static_cast<int>(text.size());
  SIZE extent{};
  if (length == 0 || !GetTextExtentPoint32W(dc_, text.c_str(), length, &extent) ||
      extent.cx <= 0 || extent.cy <= 0)
    return std::nullopt;
  // Room around the cell for glyphs that reach out of it: a whole line
  // height each way is far more than any font's overhang.
  const int margin = extent.cy;
  const int width = static_cast<int>(extent.cx) + 2 * margin;
  const int height = static_cast<int>(extent.cy) + 2 * margin;
  const Scratch scratch = MakeScratch(dc_, width, height);
  if (!scratch.bitmap) return std::nullopt;
  SelectObject(dc_, scratch.bitmap);
  SetTextColor(dc_, ink);
  SetBkColor(dc_, brush);

  TextCellPicture cell{0, 0, static_cast<int>(extent.cx), static_cast<int>(extent.cy), {}};
  std::vector<std::uint32_t>& pixels = cell.pixels;
  pixels.resize(static_cast<std::size_t>(cell.width) * static_cast<std::size_t>(cell.height));
  bool copyable = true;
  // Black and white: each channel of any ink lies at least half the range
  // from one of them, so the faintest edge of a glyph shows on one.
  const std::uint32_t backgrounds[] = {0x000000, 0xFFFFFF};
  for (int pass = 0; pass < 2 && copyable; ++pass) {
    const std::uint32_t background = backgrounds[pass];
    GdiFlush();
    std::fill(scratch.bits, scratch.bits + static_cast<std::size_t>(width) * height, background);
    ExtTextOutW(dc_, margin, margin, 0, nullptr, text.c_str(), static_cast<UINT>(length),
                nullptr);
    GdiFlush();
    for (int y = 0; y < height && copyable; ++y) {
      const std::uint32_t* row = scratch.bits + static_cast<std::size_t>(y) * width;
      const bool cellRow = y >= margin && y < margin + cell.height;
      for (int x = 0; x < width; ++x) {
        const bool inCell = cellRow && x >= margin && x < margin + cell.width;
        if (!inCell) {
          if ((row[x] & 0xFFFFFF) != background) {
            copyable = false;
            break;
          }
          continue;
        }
        std::uint32_t& kept = pixels[static_cast<std::size_t>(y - margin) * cell.width +
                                          static_cast<std::size_t>(x - margin)];
        if (pass == 0) {
          kept = row[x];
        } else if (kept != row[x]) {
          copyable = false;  // some of the cell was left unfilled
          break;
        }
      }
    }
  }
  SelectObject(dc_, originalBitmap_);
  DeleteObject(scratch.bitmap);
  if (!copyable) return std::nullopt;
  return cell;
}

}  // namespace mirvalo::win32
