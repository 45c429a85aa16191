// The face drawn through GDI at several resolutions: the numerals keep
// their places on the dial, the font's own metrics notwithstanding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/clock/dial.h"
#include "dial_point.h"
#include "win32/gdi_canvas.h"
// After windows.h, whose TextOut macro renames the canvas's method everywhere.
#include "fake_saver_host.h"
#include "core/clock/form.h"
#include "core/window/window_layout.h"

namespace mirvalo::win32 {
namespace {

using mirvalo::testing::DialPoint;

struct Offset {
  double x, y;
};

// The centre of the green pixels in a box around a dial point.
Offset InkOffset(Canvas& canvas, Point at, int reach) {
  int left = canvas.Width(), top = canvas.Height(), right = -1, bottom = -1;
  for (int y = std::max(0, at.y - reach); y < std::min(canvas.Height(), at.y + reach); ++y)
    for (int x = std::max(0, at.x - reach); x < std::min(canvas.Width(), at.x + reach); ++x) {
      const TColor c = canvas.ReadPixel(x, y);
      if (GreenOf(c) > RedOf(c) + 48 && GreenOf(c) > BlueOf(c) + 48) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  if (right < 0) return {1e9, 1e9};
  return {(left + right) / 2.0 - at.x, (top + bottom) / 2.0 - at.y};
}

// Each numeral sits where it sits at 96 DPI, scaled, and on average near
// its dial point; the window grows with the resolution, so that only the
// resolution differs.
TEST(GdiTextPlacement, NumeralsStayOnTheirDialPointsAtAnyResolution) {
  std::vector<Offset> design;
  for (const int dpi : {96, 144, 192}) {
    const Size client{800 * dpi / 96, 600 * dpi / 96};
    testing::FakeHost<GdiCanvas> host(static_cast<BYTE>(DEFAULT_CHARSET));
    host.client = client;
    host.dpi = dpi;
    testing::FakeEnvironment environment;
    environment.counter = 10'000'000;
    environment.now = 45274.0 + (10 * 3600 + 8 * 60 + 30) / 86400.0;  // 10:08:30
    SaverShared shared;
    Tscrnsave window(host, environment, shared);
    window.FormCreate();
    window.FormResize();
    window.casovacTimer();

    const double scale = dpi / 96.0;
    const int fontHeight = LayoutFor(client, dpi).windowFont.heightPx;
    const Point centre{client.width / 2, client.height / 2};
    const int radius = RadiusForHeight(client.height);
    double sumX = 0, sumY = 0;
    for (int i = 1; i <= 12; ++i) {
      const Offset off =
          InkOffset(host.canvas, DialPoint(centre, radius, 30 * i, 1.3L), fontHeight * 6 / 5);
      sumX += off.x, sumY += off.y;
      if (dpi == 96) {
        design.push_back(off);
        continue;
      }
      const Offset d = design[static_cast<std::size_t>(i - 1)];
      EXPECT_NEAR(off.x / scale, d.x, 2.0) << "numeral " << i << " at " << dpi << " dpi";
      EXPECT_NEAR(off.y / scale, d.y, 2.0) << "numeral " << i << " at " << dpi << " dpi";
    }
    EXPECT_LT(std::abs(sumX / 12), fontHeight / 4.0) << dpi << " dpi";
    EXPECT_LT(std::abs(sumY / 12), fontHeight / 4.0) << dpi << " dpi";
  }
}

}  // namespace
}  // namespace mirvalo::win32
