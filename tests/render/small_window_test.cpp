// A saver window smaller than the design size, as a preview shows it: the
// face drawn there, and the link and panel the shells lay over it, must
// leave every numeral whole and readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cairo/cairo_canvas.h"
#include "core/clock/dial.h"
#include "dial_point.h"
#include "render/headless_host.h"
#include "core/clock/layout.h"
#include "core/clock/form.h"
#include "core/window/window_layout.h"

namespace mirvalo {
namespace {

using testing::DialPoint;

// The cell a text takes on a canvas, found by drawing it on a scratch
// image with room on every side, so that a cell cut off by the window's
// edge shows as reaching past it.
Rect CellOf(const FontSpec& font, int x, int y, const std::string& text, Size client) {
  CairoCanvas scratch(3 * client.width, 3 * client.height);
  // The cell is filled with the brush: black on a ground of another colour.
  constexpr TColor kGround = MakeColor(0, 0, 255);
  scratch.SetBrushColor(kGround);
  scratch.FillRect(0, 0, scratch.Width(), scratch.Height());
  scratch.SetBrushColor(clBlack);
  scratch.SetFont(font);
  scratch.TextOut(x + client.width, y + client.height, text);
  int x1 = scratch.Width(), y1 = scratch.Height(), x2 = 0, y2 = 0;
  for (int py = 0; py < scratch.Height(); ++py)
    for (int px = 0; px < scratch.Width(); ++px)
      if (scratch.ReadPixel(px, py) != kGround) {
        x1 = std::min(x1, px), y1 = std::min(y1, py);
        x2 = std::max(x2, px + 1), y2 = std::max(y2, py + 1);
      }
  if (x1 >= x2) return {};
  return {x1 - client.width, y1 - client.height, x2 - x1, y2 - y1};
}

int GreenPixelsIn(CairoCanvas& image, const Rect& r) {
  int n = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) {
      const TColor c = image.ReadPixel(x, y);
      n += GreenOf(c) > RedOf(c) + 48 && GreenOf(c) > BlueOf(c) + 48;
    }
  return n;
}

struct Preview {
  Size client;
  int dpi;
};

std::ostream& operator<<(std::ostream& out, const Preview& p) {
  return out << p.client.width << 'x' << p.client.height << " at " << p.dpi << " dpi";
}

class SmallWindowTest : public ::testing::TestWithParam<Preview> {};

TEST_P(SmallWindowTest, NumeralsStayWholeAndClearOfLinkAndPanel) {
  const auto [client, dpi] = GetParam();
  HeadlessHost host(client, dpi);
  FixedEnvironment environment(10'000'000, 45274.0 + (10 * 3600 + 8 * 60 + 30) / 86400.0);
  SaverShared shared;
  Tscrnsave window(host, environment, shared);
  window.FormCreate();
  window.FormResize();
  window.casovacTimer();

  const WindowLayout layout = LayoutFor(client, dpi);
  const Rect whole{0, 0, client.width, client.height};
  const Rect link = CellOf(layout.linkFont, layout.linkLeft, layout.linkTop,
                           std::string(layout::kSponsorDomain), client);
  EXPECT_EQ(Intersect(link, whole), link) << "the link reaches out of the window";
  EXPECT_EQ(Intersect(layout.panel, whole), layout.panel);

  const Point centre{client.width / 2, client.height / 2};
  const int radius = RadiusForHeight(client.height);
  std::vector<Rect> numerals;
  for (int i = 1; i <= 12; ++i) {
    const Point at = DialPoint(centre, radius, 30 * i, 1.3L);
    const Rect cell = CellOf(layout.windowFont, at.x - layout.numeralShift,
                             at.y - layout.numeralShift, std::to_string(i), client);
    EXPECT_EQ(Intersect(cell, whole), cell) << "numeral " << i << " is cut off";
    EXPECT_TRUE(Intersect(cell, link).Empty()) << "the link runs into numeral " << i;
    EXPECT_TRUE(Intersect(cell, layout.panel).Empty()) << "the panel covers numeral " << i;
    for (std::size_t j = 0; j < numerals.size(); ++j)
      EXPECT_TRUE(Intersect(cell, numerals[j]).Empty())
          << "numerals " << j + 1 << " and " << i << " overlap";
    // The face really shows it there, in green.
    EXPECT_GT(GreenPixelsIn(host.CairoPicture(), Intersect(cell, whole)), cell.height)
        << "numeral " << i;
    numerals.push_back(cell);
  }
}

INSTANTIATE_TEST_SUITE_P(Previews, SmallWindowTest,
                         ::testing::Values(Preview{{505, 283}, 96}, Preview{{320, 200}, 96},
                                           Preview{{505, 283}, 192}, Preview{{744, 560}, 96},
                                           Preview{{1488, 1120}, 192}),
                         [](const auto& info) {
                           return std::to_string(info.param.client.width) + "x" +
                                  std::to_string(info.param.client.height) + "at" +
                                  std::to_string(info.param.dpi);
                         });

}  // namespace
}  // namespace mirvalo
