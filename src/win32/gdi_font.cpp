/*
 * Fills a zeroed LOGFONTW from the font description and has GDI create the font.
 */
#include "gdi_font.h"

#include "wide_text.h"

namespace mirvalo::win32 {

HFONT CreateGdiFont(const FontSpec& font, int heightPx, int charset) {
  LOGFONTW lf{};
  lf.lfHeight = -heightPx;
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = static_cast<BYTE>(charset);
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // Copying stops one short of the array, so its zeroed last element still ends a long name.
  Widen(font.name).copy(lf.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

}  // namespace mirvalo::win32
