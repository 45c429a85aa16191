// The window's sizes for a client area and a monitor resolution: they grow
// with the resolution and shrink with a client area below the design size.
#include <gtest/gtest.h>

#include "core/window/window_layout.h"

namespace mirvalo {
namespace {

struct Expected {
  Size client;
  int dpi;
  int windowFont, minuteNumberFont, numeralShift, minuteNumberShift;
  int linkFont, linkCorner;
  int panelFont;
  Rect panel;
};

std::ostream& operator<<(std::ostream& out, const Expected& e) {
  return out << e.client.width << 'x' << e.client.height << " at " << e.dpi << " dpi";
}

class LayoutForTest : public ::testing::TestWithParam<Expected> {};

TEST_P(LayoutForTest, EveryLengthScalesTogether) {
  const Expected& e = GetParam();
  const WindowLayout l = LayoutFor(e.client, e.dpi);
  EXPECT_EQ(l.windowFont.heightPx, e.windowFont);
  EXPECT_EQ(l.minuteNumberFont.heightPx, e.minuteNumberFont);
  EXPECT_EQ(l.numeralShift, e.numeralShift);
  EXPECT_EQ(l.minuteNumberShift, e.minuteNumberShift);
  EXPECT_EQ(l.linkFont.heightPx, e.linkFont);
  EXPECT_EQ(l.linkLeft, e.linkCorner);
  EXPECT_EQ(l.linkTop, e.linkCorner);
  EXPECT_EQ(l.panelFont.heightPx, e.panelFont);
  EXPECT_EQ(l.panel, e.panel);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LayoutForTest,
    ::testing::Values(
        // The design size and anything larger keep the design's lengths.
        Expected{{744, 560}, 96, 32, 12, 18, 6, 13, 16, 13, {472, 530, 272, 30}},
        Expected{{1920, 1080}, 96, 32, 12, 18, 6, 13, 16, 13, {1648, 1050, 272, 30}},
        // Higher resolutions: everything grows, halves round up.
        Expected{{1920, 1080}, 144, 48, 18, 27, 9, 20, 24, 20, {1512, 1035, 408, 45}},
        Expected{{3840, 2160}, 192, 64, 24, 36, 12, 26, 32, 26, {3296, 2100, 544, 60}},
        // 1080 rows hold only 1080/560 of the design's height, less than 2.
        Expected{{1920, 1080}, 192, 62, 23, 35, 12, 25, 31, 25, {1395, 1022, 525, 58}},
        // Previews: the tighter of width and height sets the factor.
        Expected{{505, 283}, 96, 16, 6, 9, 3, 7, 8, 7, {368, 268, 137, 15}},
        Expected{{320, 200}, 96, 11, 4, 6, 2, 5, 6, 5, {223, 189, 97, 11}},
        Expected{{400, 900}, 96, 17, 6, 10, 3, 7, 9, 7, {254, 884, 146, 16}},
        Expected{{505, 283}, 192, 16, 6, 9, 3, 7, 8, 7, {368, 268, 137, 15}},
        // A window with no area still gets fonts that exist.
        Expected{{0, 0}, 96, 1, 1, 0, 0, 1, 0, 1, {0, 0, 0, 0}}));

// The hint's box holds its text with a frame and margins that grow in
// whole pixels per 96 DPI, lies below the pointer and never leaves the
// area it is shown in.
TEST(PlaceHint, BelowThePointerAndInsideTheArea) {
  struct Case {
    const char* what;
    int x, y;
    Size area;
    int dpi;
    Rect box;
    int frame, textX, textY;
  };
  const Size text{100, 14};
  const Size area{800, 600};
  for (const Case& c : {
           Case{"room all round", 50, 60, area, 96, {50, 80, 108, 18}, 1, 54, 82},
           Case{"at the right edge", 750, 60, area, 96, {692, 80, 108, 18}, 1, 696, 82},
           Case{"at the bottom edge", 50, 590, area, 96, {50, 582, 108, 18}, 1, 54, 584},
           Case{"an area smaller than the box", 5, 5, {50, 10}, 96, {0, 0, 108, 18}, 1, 4, 2},
           Case{"twice the resolution", 50, 60, area, 192, {50, 100, 116, 22}, 2, 58, 104},
       }) {
    const HintLayout h = PlaceHint(text, c.x, c.y, c.area, c.dpi);
    EXPECT_EQ(h.box, c.box) << c.what;
    EXPECT_EQ(h.frame, c.frame) << c.what;
    EXPECT_EQ(h.textX, c.textX) << c.what;
    EXPECT_EQ(h.textY, c.textY) << c.what;
  }
  EXPECT_EQ(HintFontFor(96).heightPx, 12);
  EXPECT_EQ(HintFontFor(192).heightPx, 24);
}

// The link takes its measured text's size at its corner.
TEST(WindowLayout, LinkRectIsTheCornerAndTheMeasuredText) {
  const WindowLayout l = LayoutFor({1920, 1080}, 144);
  EXPECT_EQ(l.LinkRect({140, 24}), (Rect{24, 24, 140, 24}));
}

}  // namespace
}  // namespace mirvalo
