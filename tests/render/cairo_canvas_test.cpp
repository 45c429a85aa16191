#include "cairo_canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <vector>

namespace mirvalo {

namespace {

constexpr TColor kRed = MakeColor(255, 0, 0);
constexpr TColor kBlue = MakeColor(0, 0, 255);

class CairoCanvasTest : public ::testing::Test {
 protected:
  CairoCanvasTest() { canvas.Damage().Clear(); }

  // Pixels of one colour inside [x1, x2) x [y1, y2).
  int Count(TColor color, int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) n += canvas.ReadPixel(x, y) == color;
    return n;
  }
  int CountAll(TColor color) const { return Count(color, 0, 0, canvas.Width(), canvas.Height()); }

  CairoCanvas canvas{64, 48};
};

TEST_F(CairoCanvasTest, StartsBlack) { EXPECT_EQ(CountAll(clBlack), 64 * 48); }

// TColor keeps red in the low byte, the image keeps it in bits 16-23; the
// PNG writer and the X11 port read the image as Cairo lays it out.
TEST_F(CairoCanvasTest, PixelsKeepTheirChannelsInBothLayouts) {
  canvas.WritePixel(5, 7, MakeColor(0x11, 0x22, 0x33));
  EXPECT_EQ(canvas.ReadPixel(5, 7), MakeColor(0x11, 0x22, 0x33));
  cairo_surface_t* image = canvas.CairoSurface();
  std::uint32_t raw;
  std::memcpy(&raw, cairo_image_surface_get_data(image) + 7 * cairo_image_surface_get_stride(image) + 4 * 5,
              sizeof raw);
  EXPECT_EQ(raw & 0xFFFFFF, 0x112233u);
}

TEST_F(CairoCanvasTest, OutsideReadsWhiteAndIgnoresWrites) {
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {64, 0}, {0, 48}, {-100000, 100000}}) {
    EXPECT_EQ(canvas.ReadPixel(x, y), kOutsidePixel) << x << "," << y;
    canvas.WritePixel(x, y, kRed);
  }
  EXPECT_EQ(CountAll(clBlack), 64 * 48);
  EXPECT_FALSE(canvas.Damage().Any());
}

TEST_F(CairoCanvasTest, FillCoversTheHalfOpenRectangle) {
  canvas.SetBrushColor(kBlue);
  canvas.FillRect(3, 4, 10, 6);
  EXPECT_EQ(Count(kBlue, 3, 4, 10, 6), 7 * 2);
  EXPECT_EQ(CountAll(kBlue), 7 * 2);
}

// Pixel writes and Cairo drawing take turns on one image; neither may
// lose what the other did.
TEST_F(CairoCanvasTest, PixelWritesAndDrawingInterleave) {
  canvas.WritePixel(1, 1, kRed);
  canvas.SetBrushColor(kBlue);
  canvas.FillRect(10, 10, 12, 12);
  canvas.WritePixel(2, 2, kRed);
  canvas.FillRect(2, 2, 3, 3);
  EXPECT_EQ(canvas.ReadPixel(1, 1), kRed);
  EXPECT_EQ(canvas.ReadPixel(2, 2), kBlue);
  EXPECT_EQ(CountAll(kBlue), 5);
}

// A one-pixel pen leaves out the end point, as GDI's LineTo does.
TEST_F(CairoCanvasTest, ThinLineLeavesOutItsEndPixel) {
  struct Case {
    int x0, y0, x1, y1;
    std::set<std::pair<int, int>> lit;
  };
  for (const Case& c :
       {Case{2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        Case{6, 5, 2, 5, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        Case{9, 1, 9, 4, {{9, 1}, {9, 2}, {9, 3}}},
        Case{20, 20, 23, 23, {{20, 20}, {21, 21}, {22, 22}}}}) {
    CairoCanvas fresh(64, 48);
    fresh.SetPenColor(kRed);
    fresh.SetPenWidth(1);
    fresh.MoveTo(c.x0, c.y0);
    fresh.LineTo(c.x1, c.y1);
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        if (fresh.ReadPixel(x, y) != clBlack) lit.insert({x, y});
    EXPECT_EQ(lit, c.lit) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
}

// Wide pens are as wide as asked and, like a GDI pen, have hard edges:
// every pixel is pen or background, nothing in between.
TEST_F(CairoCanvasTest, WidePenLinesAreSolidAndUnsmoothed) {
  for (const int width : {2, 6, 12}) {
    CairoCanvas fresh(64, 48);
    fresh.SetPenColor(clSilver);
    fresh.SetPenWidth(width);
    fresh.MoveTo(10, 24);
    fresh.LineTo(50, 24);
    int rows = 0;
    for (int y = 0; y < 48; ++y) rows += fresh.ReadPixel(30, y) == clSilver;
    EXPECT_EQ(rows, width);
    fresh.MoveTo(5, 5);
    fresh.LineTo(40, 30);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        const TColor c = fresh.ReadPixel(x, y);
        ASSERT_TRUE(c == clSilver || c == clBlack) << width << " at " << x << "," << y;
      }
  }
}

TEST_F(CairoCanvasTest, EllipseIsOutlinedWithThePenAndFilledWithTheBrush) {
  canvas.SetPenColor(kRed);
  canvas.SetPenWidth(2);
  canvas.SetBrushColor(kBlue);
  canvas.Ellipse(10, 10, 40, 40);
  EXPECT_EQ(canvas.ReadPixel(25, 25), kBlue);
  EXPECT_EQ(canvas.ReadPixel(10, 25), kRed);
  EXPECT_EQ(canvas.ReadPixel(25, 39), kRed);
  EXPECT_EQ(canvas.ReadPixel(11, 11), clBlack);  // outside the curve, inside the box
  EXPECT_EQ(CountAll(kRed) + CountAll(kBlue) + CountAll(clBlack), 64 * 48);
}

// The text's cell is filled with the brush, whatever was there; nothing
// around the cell changes.
TEST_F(CairoCanvasTest, TextSitsOnACellOfTheBrush) {
  canvas.SetBrushColor(kBlue);
  canvas.FillRect(0, 0, 64, 48);
  canvas.SetBrushColor(clBlack);
  canvas.SetFont({"Verdana", 32, true, clGreen});
  canvas.TextOut(4, 2, "12");
  int x1 = 64, y1 = 48, x2 = 0, y2 = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      if (canvas.ReadPixel(x, y) != kBlue) {
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x + 1), y2 = std::max(y2, y + 1);
      }
  EXPECT_EQ(x1, 4);
  EXPECT_EQ(y1, 2);
  // The line height of a 32-pixel face: room for ascent and descent.
  EXPECT_GE(y2 - y1, std::min(34, 48 - y1));
  EXPECT_LE(y2 - y1, 44);
  EXPECT_GE(x2 - x1, 30);
  const int inside = (x2 - x1) * (y2 - y1);
  EXPECT_EQ(Count(kBlue, x1, y1, x2, y2), 0);
  EXPECT_GT(Count(clGreen, x1, y1, x2, y2), inside / 20);
}

// A shape drawn after a text starts on its own: nothing joins it to the
// place where the text began.
TEST_F(CairoCanvasTest, EllipseAfterATextDrawsOnlyItself) {
  canvas.SetBrushColor(clBlack);
  canvas.SetFont({"Verdana", 9, false, clGreen});
  canvas.TextOut(2, 2, "5");
  canvas.SetPenColor(kRed);
  canvas.SetPenWidth(14);
  canvas.Ellipse(44, 28, 60, 44);
  EXPECT_EQ(Count(kRed, 0, 0, 30, 48), 0);
}

// Whatever an operation changes lies in a tile it marked: a window that
// looks for changes only there misses nothing.
TEST(CairoCanvasDamageTest, EveryChangedPixelLiesInAMarkedTile) {
  struct Case {
    const char* what;
    std::function<void(Canvas&)> draw;
  };
  const std::vector<Case> cases{
      {"pixel", [](Canvas& c) { c.WritePixel(33, 17, kRed); }},
      {"fill", [](Canvas& c) { c.FillRect(20, 30, 25, 32); }},
      {"wide line past the edge", [](Canvas& c) {
         c.SetPenWidth(6);
         c.MoveTo(-10, 20);
         c.LineTo(150, 90);
       }},
      {"long slanted wide line", [](Canvas& c) {
         c.SetPenWidth(12);
         c.MoveTo(3, 140);
         c.LineTo(157, 5);
       }},
      {"thin steep line", [](Canvas& c) {
         c.MoveTo(80, 2);
         c.LineTo(83, 150);
       }},
      {"anti-aliased line", [](Canvas& c) { c.AntiAliasedLine(clSilver, 10, 150, 150, 12); }},
      {"text", [](Canvas& c) {
         c.SetFont({"Verdana", 32, true, clGreen});
         c.TextOut(47, 61, "12");
       }},
      {"ellipse with a wide pen", [](Canvas& c) {
         c.SetPenWidth(14);
         c.Ellipse(60, 60, 76, 76);
       }},
  };
  for (const Case& c : cases) {
    CairoCanvas canvas(160, 152);
    canvas.SetBrushColor(kBlue);
    canvas.FillRect(0, 0, 160, 152);
    canvas.Damage().Clear();
    std::vector<TColor> before;
    for (int y = 0; y < 152; ++y)
      for (int x = 0; x < 160; ++x) before.push_back(canvas.ReadPixel(x, y));
    canvas.SetPenColor(kRed);
    canvas.SetBrushColor(clBlack);
    c.draw(canvas);
    const TileDamage& damage = canvas.Damage();
    int changed = 0, missed = 0;
    for (int y = 0; y < 152; ++y)
      for (int x = 0; x < 160; ++x)
        if (canvas.ReadPixel(x, y) != before[static_cast<std::size_t>(y) * 160 + x]) {
          ++changed;
          missed += !damage.Marked(x / TileDamage::kTileSize, y / TileDamage::kTileSize);
        }
    EXPECT_GT(changed, 0) << c.what;
    EXPECT_EQ(missed, 0) << c.what;
  }
}

// The point of tiles: a slanted line marks the tiles along it, far fewer
// than its bounding box holds.
TEST(CairoCanvasDamageTest, SlantedLineMarksTheTilesAlongItOnly) {
  CairoCanvas canvas(320, 320);
  canvas.Damage().Clear();
  canvas.SetPenWidth(2);
  canvas.MoveTo(0, 0);
  canvas.LineTo(319, 319);
  int marked = 0;
  const TileDamage& damage = canvas.Damage();
  for (int row = 0; row < damage.Rows(); ++row)
    for (int column = 0; column < damage.Columns(); ++column) marked += damage.Marked(column, row);
  EXPECT_LE(marked, 4 * damage.Columns());  // the box would be 20 x 20 = 400
}

TEST_F(CairoCanvasTest, ResizeGivesANewBlackImageAndKeepsThePenBrushAndFont) {
  canvas.SetBrushColor(kBlue);
  canvas.FillRect(0, 0, 64, 48);
  canvas.SetFont({"DejaVu Sans", 13, false, clSilver});
  canvas.Resize(30, 20);
  EXPECT_EQ(canvas.Width(), 30);
  EXPECT_EQ(canvas.Height(), 20);
  EXPECT_TRUE(canvas.Damage().Marked(0, 0));
  EXPECT_TRUE(canvas.Damage().Marked(1, 1));
  EXPECT_EQ(CountAll(clBlack), 30 * 20);
  EXPECT_EQ(canvas.ReadPixel(30, 0), kOutsidePixel);
  EXPECT_EQ(canvas.Font(), (FontSpec{"DejaVu Sans", 13, false, clSilver}));
  canvas.FillRect(0, 0, 2, 2);
  EXPECT_EQ(CountAll(kBlue), 4);
}

TEST(FontFamilyFor, FallsBackToDejaVuSansWhereTheFamilyIsMissing) {
  EXPECT_EQ(FontFamilyFor("DejaVu Sans"), "DejaVu Sans");
  EXPECT_EQ(FontFamilyFor("No Such Family Mirvalo"), "DejaVu Sans");
  const std::string verdana = FontFamilyFor("Verdana");
  EXPECT_TRUE(verdana == "Verdana" || verdana == "DejaVu Sans") << verdana;
}

}  // namespace
}  // namespace mirvalo

namespace mirvalo {
namespace {

// Repeatable pseudo-random whole numbers in [0, n).
class Numbers {
 public:
  explicit Numbers(unsigned seed) : seed_(seed) {}
  int operator()(int n) {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<int>((seed_ >> 8) % static_cast<unsigned>(n));
  }

 private:
  unsigned seed_;
};

// Pixels where two canvases of the same size differ.
int Differing(const CairoCanvas& a, const CairoCanvas& b) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += a.ReadPixel(x, y) != b.ReadPixel(x, y);
  return n;
}

// What a canvas remembers of its lines stands in for drawing them afresh
// only if every pixel agrees: pen lines in every direction and width,
// thin and wide, some reaching past the edges, drawn again in another
// colour as the erase and draw passes do; anti-aliased lines blended
// again onto what they left, onto black and onto other lines.
TEST(CairoCanvasRememberedLines, LeaveTheSamePixelsAsDrawingAfresh) {
  CairoCanvas remembered{97, 83}, fresh{97, 83};
  fresh.RememberDrawing(false);
  Numbers next(12345);
  const auto both = [&](const std::function<void(CairoCanvas&)>& draw) {
    draw(remembered);
    draw(fresh);
  };
  for (int i = 0; i < 3000; ++i) {
    const int x0 = next(117) - 10, y0 = next(103) - 10, x1 = next(117) - 10, y1 = next(103) - 10;
    const int width = 1 + next(15);
    const TColor color = MakeColor(next(256), next(256), next(256));
    const auto penLine = [&](TColor c) {
      both([&](CairoCanvas& canvas) {
        canvas.SetPenWidth(width);
        canvas.SetPenColor(c);
        canvas.MoveTo(x0, y0);
        canvas.LineTo(x1, y1);
      });
    };
    penLine(color);
    penLine(clBlack);
    penLine(color);
    // Half the anti-aliased lines on whole pixels, as the clock's are.
    const double fraction = i % 2 ? next(1000) / 1000.0 : 0.0;
    const double a0 = x1 + fraction, b0 = y0, a1 = x0, b1 = y1 - fraction;
    for (const TColor ink : {color, clSilver, clSilver}) {
      both([&](CairoCanvas& canvas) { canvas.AntiAliasedLine(ink, a0, b0, a1, b1); });
      if (i % 3 == 0) penLine(clBlack);
    }
    ASSERT_EQ(Differing(remembered, fresh), 0) << "step " << i << ": (" << x0 << "," << y0 << ") to (" << x1 << ","
                            << y1 << ") width " << width;
  }
}

// The same for ellipses, which the hub is: boxes of every shape, thin
// ones and some past the edges, pens of every width, after a thin or a
// wide line, whose different line ends Cairo keeps for the outline's ends.
TEST(CairoCanvasRememberedEllipses, LeaveTheSamePixelsAsDrawingAfresh) {
  CairoCanvas remembered{97, 83}, fresh{97, 83};
  fresh.RememberDrawing(false);
  Numbers next(54321);
  for (int i = 0; i < 1500; ++i) {
    const int x1 = next(107) - 5, y1 = next(93) - 5, x2 = x1 + next(40), y2 = y1 + next(40);
    const int width = 1 + next(15), lineWidth = 1 + next(3);
    const TColor pen = MakeColor(next(256), next(256), next(256)), brush = MakeColor(next(256), 0, 99);
    for (CairoCanvas* canvas : {&remembered, &fresh}) {
      canvas->SetPenWidth(lineWidth);
      canvas->MoveTo(1, 1);
      canvas->LineTo(2, 2);
      canvas->SetPenWidth(width);
      canvas->SetPenColor(pen);
      canvas->SetBrushColor(brush);
      canvas->Ellipse(x1, y1, x2, y2);
      canvas->SetPenColor(clBlack);
      canvas->SetBrushColor(clBlack);
      canvas->Ellipse(x1, y1, x2, y2);
      canvas->SetPenColor(pen);
      canvas->Ellipse(x1, y1, x2, y2);
    }
    ASSERT_EQ(Differing(remembered, fresh), 0)
        << "step " << i << ": [" << x1 << "," << y1 << ")-[" << x2 << "," << y2 << ") width " << width;
  }
}

// A text whose picture is remembered lands on the very pixels that Cairo
// and Pango would give it afresh: numerals and longer texts, bold and
// regular, in several sizes and colours, near and across the edges, over
// lines drawn before.
TEST(CairoCanvasRememberedTexts, LeaveTheSamePixelsAsDrawingAfresh) {
  CairoCanvas remembered{160, 120}, fresh{160, 120};
  fresh.RememberDrawing(false);
  Numbers next(777);
  const char* texts[] = {"12", "5", "60", "10", "7", "Wednesday  16. December 2026  [51]", "10:08:30"};
  for (int i = 0; i < 400; ++i) {
    const FontSpec font{"Verdana", 9 + next(32), next(2) == 1, MakeColor(next(256), next(256), next(256))};
    const TColor brush = next(3) == 0 ? MakeColor(next(256), 0, next(256)) : clBlack;
    const int x = next(180) - 20, y = next(140) - 20;
    const char* text = texts[next(7)];
    const int x0 = next(160), y0 = next(120), x1 = next(160), y1 = next(120);
    for (CairoCanvas* canvas : {&remembered, &fresh}) {
      canvas->SetPenWidth(2);
      canvas->SetPenColor(clSilver);
      canvas->MoveTo(x0, y0);
      canvas->LineTo(x1, y1);
      canvas->SetFont(font);
      canvas->SetBrushColor(brush);
      canvas->TextOut(x, y, text);
    }
    ASSERT_EQ(Differing(remembered, fresh), 0) << "text " << i << " \"" << text << "\" at " << x << "," << y << ", "
                            << font.heightPx << " px";
  }
}

}  // namespace
}  // namespace mirvalo
