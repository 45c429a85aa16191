#include "window_layout.h"

#include <algorithm>

#include "core/clock/layout.h"

namespace mirvalo {

namespace {

// 9 points, which are 12 pixels at the design resolution; scaled from
// there like every other length, which at any DPI is what points give.
constexpr int kMinuteNumberPoints = 9;
constexpr int kPointsPerInch = 72;
constexpr int kMinuteNumberDesignPx = kMinuteNumberPoints * layout::kDesignDpi / kPointsPerInch;
static_assert(kMinuteNumberPoints * layout::kDesignDpi % kPointsPerInch == 0);
constexpr int kNumeralShift = 18;
constexpr int kMinuteNumberShift = 6;

// How much larger than at the design size the window's texts and parts
// are drawn, as the exact fraction numerator / denominator. They follow the
// monitor's resolution, but never grow beyond what the client area holds
// in proportion to the design client size: the dial follows the client
// height alone, so in a small window (a preview) texts of full size would
// run into each other and the panel would cover the numerals.
struct Scale {
  long long numerator;
  long long denominator;

  // A length at the design size, scaled and rounded half away from zero,
  // as the toolkit rounds its own scaling.
  int Of(long long length) const {
    const long long n = length * numerator;
    return static_cast<int>(n >= 0 ? (2 * n + denominator) / (2 * denominator)
                                   : -((-2 * n + denominator) / (2 * denominator)));
  }
};

bool Less(const Scale& a, const Scale& b) {
  return a.numerator * b.denominator < b.numerator * a.denominator;
}

Scale ScaleFor(Size client, int pixelsPerInch) {
  Scale scale{pixelsPerInch, layout::kDesignDpi};
  const Scale byWidth{client.width, layout::kDesignClientWidth};
  const Scale byHeight{client.height, layout::kDesignClientHeight};
  if (Less(byWidth, scale)) scale = byWidth;
  if (Less(byHeight, scale)) scale = byHeight;
  // An empty window still gets texts of one pixel, never of none or less.
  if (scale.numerator <= 0) scale = {1, layout::kDesignClientHeight};
  return scale;
}

FontSpec ScaledFont(FontSpec font, const Scale& scale) {
  font.heightPx = std::max(1, scale.Of(font.heightPx));
  return font;
}

}  // namespace

WindowLayout LayoutFor(Size client, int pixelsPerInch) {
  const Scale scale = ScaleFor(client, pixelsPerInch);
  WindowLayout out;
  out.windowFont = ScaledFont(layout::kWindowFont, scale);
  out.minuteNumberFont = out.windowFont;
  out.minuteNumberFont.heightPx = std::max(1, scale.Of(kMinuteNumberDesignPx));
  out.minuteNumberFont.bold = false;
  out.minuteNumberFont.color = clGray;
  // The shifts belong to the texts' size: with the font alone grown, the
  // texts would drift right and down off their dial points.
  out.numeralShift = scale.Of(kNumeralShift);
  out.minuteNumberShift = scale.Of(kMinuteNumberShift);

  out.linkFont = ScaledFont(layout::kLinkFont, scale);
  out.linkLeft = scale.Of(layout::kLinkLeft);
  out.linkTop = scale.Of(layout::kLinkTop);

  out.panelFont = ScaledFont(layout::kPanelFont, scale);
  const int w = scale.Of(layout::kPanelWidth);
  const int h = scale.Of(layout::kPanelHeight);
  out.panel = {client.width - w, client.height - h, w, h};
  return out;
}

FontSpec HintFontFor(int pixelsPerInch) {
  FontSpec font = layout::kHintFont;
  font.heightPx = std::max(1, layout::Scaled(font.heightPx, pixelsPerInch));
  return font;
}

HintLayout PlaceHint(Size measuredText, int x, int y, Size area, int pixelsPerInch) {
  HintLayout out;
  out.font = HintFontFor(pixelsPerInch);
  out.frame = std::max(1, pixelsPerInch / layout::kDesignDpi);
  const int padX = layout::Scaled(layout::kHintPaddingX, pixelsPerInch);
  const int padY = layout::Scaled(layout::kHintPaddingY, pixelsPerInch);
  const int width = measuredText.width + 2 * (padX + out.frame);
  const int height = measuredText.height + 2 * (padY + out.frame);
  // The link sits at the top-left, so only the right and bottom edges can
  // cut the box off.
  const int left = std::max(0, std::min(x, area.width - width));
  const int top = std::max(
      0, std::min(y + layout::Scaled(layout::kHintBelowPointer, pixelsPerInch), area.height - height));
  out.box = {left, top, width, height};
  out.textX = left + out.frame + padX;
  out.textY = top + out.frame + padY;
  return out;
}

}  // namespace mirvalo
