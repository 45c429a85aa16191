// The date panel's font draws the weekday and month names of Chinese,
// Japanese and Korean: a font without their glyphs draws each of them as
// the same empty box, so different characters must give different
// pictures. Under Wine this holds only in a prefix that links a CJK font
// behind the panel's (scripts/wine-run makes such prefixes).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "win32/font_charsets.h"
#include "win32/gdi_font.h"
#include "core/window/window_layout.h"

namespace mirvalo::win32 {
namespace {

constexpr int kSide = 64;

// The character drawn white on black in the panel's font, as pixels.
std::vector<std::uint32_t> Picture(HFONT font, wchar_t character) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kSide;
  info.bmiHeader.biHeight = -kSide;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  EXPECT_NE(bitmap, nullptr);
  std::vector<std::uint32_t> pixels(kSide * kSide);
  if (bitmap) {
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    HGDIOBJ previousFont = SelectObject(dc, font);
    PatBlt(dc, 0, 0, kSide, kSide, BLACKNESS);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    ExtTextOutW(dc, 4, 4, 0, nullptr, &character, 1, nullptr);
    GdiFlush();
    std::memcpy(pixels.data(), bits, pixels.size() * sizeof pixels[0]);
    SelectObject(dc, previousFont);
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
  }
  DeleteDC(dc);
  return pixels;
}

TEST(DatePanelFont, DrawsChineseJapaneseAndKoreanNamesAsGlyphsNotBoxes) {
  const FontSpec panelFont = LayoutFor({1920, 1080}, 96).panelFont;
  HFONT font = CreateGdiFont(panelFont, panelFont.heightPx, charsets::kDefault);
  ASSERT_NE(font, nullptr);
  // Japanese 水曜日 (Wednesday) and 月 (month), Chinese 星期, Korean 수요일.
  const std::wstring characters = L"\u6C34\u66DC\u65E5\u6708\u661F\u671F\uC218\uC694\uC77C";
  std::vector<std::vector<std::uint32_t>> pictures;
  for (const wchar_t c : characters) pictures.push_back(Picture(font, c));
  DeleteObject(font);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    for (std::size_t j = i + 1; j < pictures.size(); ++j) {
      EXPECT_NE(pictures[i], pictures[j])
          << "U+" << std::hex << static_cast<int>(characters[i]) << " and U+"
          << static_cast<int>(characters[j]) << " draw the same: a missing glyph's box";
    }
  }
}

}  // namespace
}  // namespace mirvalo::win32
