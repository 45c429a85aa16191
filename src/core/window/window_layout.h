#pragma once
#include "core/draw/font.h"
#include "core/draw/rect.h"
#include "saver_shell.h"

namespace mirvalo {

// Where a saver window's parts go and how large its texts are, for one
// client size at one monitor resolution. Every shell and the renderer take
// their sizes from here, so the layout is decided once.
//
// Every length grows with the monitor's resolution, but a client area
// smaller (at that resolution) than the design client size shrinks them
// all in proportion, so that a preview shows the whole window in small.
struct WindowLayout {
  // The hour numerals' font (the window's font) and the minute numbers' font.
  FontSpec windowFont;
  FontSpec minuteNumberFont;
  // Texts are placed by their top-left corner; these pull them back from
  // their dial points so that the point falls inside the glyphs.
  int numeralShift = 0;
  int minuteNumberShift = 0;

  // The link label: its font and its top-left corner; it sizes itself to
  // its text, which only the shell can measure.
  FontSpec linkFont;
  int linkLeft = 0;
  int linkTop = 0;

  // The date panel, fixed to the bottom-right corner of the client area.
  FontSpec panelFont;
  Rect panel;

  Rect LinkRect(Size measuredText) const {
    return {linkLeft, linkTop, measuredText.width, measuredText.height};
  }
};

WindowLayout LayoutFor(Size client, int pixelsPerInch);

// The link's hint at one monitor resolution: its font, and where its box,
// frame and text go for a text of a measured size shown for a pointer at
// (x, y), kept inside an area of `area` (the window, or the screen for a
// hint that is a window of its own). The frame and the margins grow in
// whole pixels per 96 DPI, as the desktop's own hints do.
struct HintLayout {
  FontSpec font;
  Rect box;
  int frame = 1;
  // The text's top-left corner.
  int textX = 0;
  int textY = 0;
};

FontSpec HintFontFor(int pixelsPerInch);
HintLayout PlaceHint(Size measuredText, int x, int y, Size area, int pixelsPerInch);

}  // namespace mirvalo
