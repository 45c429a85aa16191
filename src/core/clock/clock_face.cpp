#include <string>

#include "core/draw/canvas.h"
#include "date_time.h"
#include "dial.h"
#include "form.h"
#include "core/window/window_layout.h"

namespace mirvalo {

namespace {

// Radial factors of the face, as extended constants: with a double 1.05
// some radii would put the 6 o'clock mark a pixel further out.
constexpr long double kMarkInner = 1.05L;
constexpr long double kMinuteMarkOuter = 1.15L;
constexpr long double kHourMarkOuter = 1.2L;
constexpr long double kNumeralRing = 1.3L;
constexpr long double kMinuteNumberRing = 0.99L;
constexpr long double kHourHand = 0.8L;
constexpr long double kMinuteHand = 1.0L;
constexpr long double kSecondHand = 1.04L;

constexpr int kMinuteMarkEraseWidth = 3;
constexpr int kHourMarkWidth = 2;
constexpr int kHubWidth = 14;
constexpr int kHubHalfBox = 8;

}  // namespace

void Tscrnsave::DrawClock(TColor color, int widthUnit, TDateTime time, bool erase) {
  Canvas& canvas = host_.Picture();

  // 1. The centre follows the image as it is now, not as it was at the
  //    last resize.
  const Point centre{canvas.Width() / 2, canvas.Height() / 2};
  canvas.SetPenColor(color);

  // 2. Minute marks. The erase pass lays a three-pixel pen line over the
  //    spot where the draw pass blended its one-pixel line.
  for (int i = 0; i <= 59; ++i) {
    const long double d = 6 * i;
    const Point inner = turns_.At(centre, radius_, d, kMarkInner);
    const Point outer = turns_.At(centre, radius_, d, kMinuteMarkOuter);
    if (erase) {
      canvas.SetPenWidth(kMinuteMarkEraseWidth);
      canvas.MoveTo(inner.x, inner.y);
      canvas.LineTo(outer.x, outer.y);
    } else {
      canvas.AntiAliasedLine(color, inner.x, inner.y, outer.x, outer.y);
    }
  }

  // 3. Hour marks: a fixed width, whatever the width unit.
  canvas.SetPenWidth(kHourMarkWidth);
  for (int i = 0; i <= 11; ++i) {
    const long double d = 30 * i;
    const Point inner = turns_.At(centre, radius_, d, kMarkInner);
    const Point outer = turns_.At(centre, radius_, d, kHourMarkOuter);
    canvas.MoveTo(inner.x, inner.y);
    canvas.LineTo(outer.x, outer.y);
  }

  // 4-5. Hour numerals in the window's font. Setting the whole font undoes
  //      the small grey font that the previous call left behind.
  const WindowLayout sizes = LayoutFor({canvas.Width(), canvas.Height()}, host_.PixelsPerInch());
  const FontSpec& windowFont = sizes.windowFont;
  canvas.SetFont(windowFont);
  for (int i = 1; i <= 12; ++i) {
    const Point at = turns_.At(centre, radius_, 30 * i, kNumeralRing);
    canvas.TextOut(at.x - sizes.numeralShift, at.y - sizes.numeralShift, std::to_string(i));
  }

  // 6-7. Minute numbers, 5 to 60, small, regular and grey.
  canvas.SetFont(sizes.minuteNumberFont);
  for (int i = 1; i <= 12; ++i) {
    const Point at = turns_.At(centre, radius_, 30 * i, kMinuteNumberRing);
    canvas.TextOut(at.x - sizes.minuteNumberShift, at.y - sizes.minuteNumberShift, std::to_string(5 * i));
  }

  // 8. Hours 13 to 23 show as 1 to 11; 0 and 12 both point up.
  const TimeOfDay t = DecodeTime(time);
  const int h12 = t.hour > 12 ? t.hour - 12 : t.hour;

  // 9. Hour hand, half a degree per minute.
  canvas.SetPenWidth(6 * widthUnit);
  canvas.MoveTo(centre.x, centre.y);
  const Point hourTip = turns_.At(centre, radius_, 30 * h12 + 0.5L * t.minute, kHourHand);
  canvas.LineTo(hourTip.x, hourTip.y);

  // 10. Minute hand, a tenth of a degree per second.
  canvas.SetPenWidth(3 * widthUnit);
  canvas.MoveTo(centre.x, centre.y);
  const long double minuteDegrees = 6 * t.minute + 0.1L * t.second;
  const Point minuteTip = turns_.At(centre, radius_, minuteDegrees, kMinuteHand);
  canvas.LineTo(minuteTip.x, minuteTip.y);

  // 11. Second hand, whole seconds only. The erase pass covers the blended
  //     hand of the same time with a plain line.
  canvas.SetPenWidth(1 * widthUnit);
  const Point secondTip = turns_.At(centre, radius_, 6 * t.second, kSecondHand);
  if (erase) {
    canvas.MoveTo(centre.x, centre.y);
    canvas.LineTo(secondTip.x, secondTip.y);
  } else {
    canvas.AntiAliasedLine(color, centre.x, centre.y, secondTip.x, secondTip.y);
  }

  // 12. Hub, green while a hold is in force, in the erase pass as well.
  if (Before(env_.TickCount(), shared_.holdUntil)) canvas.SetPenColor(windowFont.color);
  canvas.SetPenWidth(kHubWidth);
  canvas.Ellipse(centre.x - kHubHalfBox, centre.y - kHubHalfBox, centre.x + kHubHalfBox,
                 centre.y + kHubHalfBox);
}

}  // namespace mirvalo
