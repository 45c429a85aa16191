#pragma once
#include <cstdint>

namespace mirvalo {

// 0x00BBGGRR, red in the low byte, as GDI stores a COLORREF.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clGray = 0x808080;

constexpr std::uint8_t RedOf(TColor c) { return c & 0xFF; }
constexpr std::uint8_t GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr std::uint8_t BlueOf(TColor c) { return (c >> 16) & 0xFF; }
constexpr TColor MakeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return TColor{r} | (TColor{g} << 8) | (TColor{b} << 16);
}

// A colour as a 32-bit pixel of a Cairo RGB24 image or a 32-bit DIB:
// 0xFFRRGGBB, red and blue the other way round. The top byte is unused in
// those layouts; set, as Cairo and pixman set it, the pixel stays opaque
// for anything that reads the memory as having an alpha (the shared
// buffers a Wayland compositor may read back for a screenshot).
constexpr std::uint32_t PixelOf(TColor c) {
  return 0xFF000000u | (std::uint32_t{RedOf(c)} << 16) | (std::uint32_t{GreenOf(c)} << 8) | BlueOf(c);
}
constexpr TColor ColorOfPixel(std::uint32_t p) {
  return MakeColor((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

}  // namespace mirvalo
