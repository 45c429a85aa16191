/*
 * Computes a window's fonts, label position and panel rectangle from its client size and the
 * monitor's resolution. The client size only places the panel; the resolution sets the font
 * heights and the other scaled lengths.
 */
#include "window_layout.h"

#include "layout.h"

namespace mirvalo {

namespace {

constexpr int kMinuteNumberPoints = 9;
constexpr int kNumeralShift = 18;
constexpr int kMinuteNumberShift = 6;

// A point size in pixels at the monitor's resolution, rounded the way
// MulDiv rounds, so that 9 points come out as 12 pixels at 96 DPI.
int PointsToPixels(int points, int pixelsPerInch) {
  const long long n = static_cast<long long>(points) * pixelsPerInch;
  // Adding 36, half of 72, rounds halves away from zero: 9 points at 100 DPI are 900, and 936 / 72
  // gives 13 for 12.5. Negative values are mirrored, since integer division truncates toward zero.
  return static_cast<int>(n >= 0 ? (n + 36) / 72 : -((-n + 36) / 72));
}

FontSpec ScaledFont(FontSpec font, int pixelsPerInch) {
  font.heightPx = layout::Scaled(font.heightPx, pixelsPerInch);
  return font;
}

}  // namespace

WindowLayout LayoutFor(Size client, int pixelsPerInch) {
  WindowLayout out;
  out.windowFont = ScaledFont(layout::kWindowFont, pixelsPerInch);
  // Copied first, so that whatever is not overridden below matches the window's font.
  out.minuteNumberFont = out.windowFont;
  out.minuteNumberFont.heightPx = PointsToPixels(kMinuteNumberPoints, pixelsPerInch);
  out.minuteNumberFont.bold = false;
  out.minuteNumberFont.color = clGray;
  out.numeralShift = kNumeralShift;
  out.minuteNumberShift = kMinuteNumberShift;

  out.linkFont = ScaledFont(layout::kLinkFont, pixelsPerInch);
  out.linkLeft = layout::Scaled(layout::kLinkLeft, pixelsPerInch);
  out.linkTop = layout::Scaled(layout::kLinkTop, pixelsPerInch);

  out.panelFont = ScaledFont(layout::kPanelFont, pixelsPerInch);
  const int w = layout::Scaled(layout::kPanelWidth, pixelsPerInch);
  const int h = layout::Scaled(layout::kPanelHeight, pixelsPerInch);
  // The corner goes negative in a client area smaller than the panel.
  out.panel = {client.width - w, client.height - h, w, h};
  return out;
}

}  // namespace mirvalo
