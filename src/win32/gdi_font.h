#pragma once
#include <windows.h>

#include "core/draw/font.h"

namespace mirvalo::win32 {

// A GDI font of the given character height in pixels (internal leading
// excluded, as a negative LOGFONT height means), weight and character set.
// Returns null when GDI refuses it; the caller owns the handle.
HFONT CreateGdiFont(const FontSpec& font, int heightPx, int charset);

}  // namespace mirvalo::win32
