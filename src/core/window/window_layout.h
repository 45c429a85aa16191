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

}  // namespace mirvalo
