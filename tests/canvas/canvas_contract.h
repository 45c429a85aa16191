#pragma once
// What every platform canvas must do, whatever its graphics library: one
// suite of cases run against each canvas (the Cairo canvas in the Linux
// tests, the GDI canvas in the Windows tests). A test binary instantiates
// it with a maker of its canvas:
//
//   struct CairoCanvasMaker {
//     static std::unique_ptr<CairoCanvas> Make() { ... }
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Cairo, CanvasContract, CairoCanvasMaker);
//
// Make() returns an empty canvas; the cases size it with Resize(w, h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/draw/canvas.h"
#include "core/present/tile_damage.h"
#include "tile_marks.h"

namespace mirvalo::canvas_contract {

inline constexpr TColor kRed = MakeColor(255, 0, 0);
inline constexpr TColor kBlue = MakeColor(0, 0, 255);

// One drawing and its name, for the damage table.
struct Drawing {
  std::string what;
  std::function<void(Canvas&)> draw;
};

// Thin lines from the centre of a W x H surface, one per whole degree and
// kind: pen lines one and two pixels wide, and the anti-aliased line. The
// second hand and the minute marks are such lines: a tile they change and
// do not mark would keep a fragment of the hand on the screen.
inline std::vector<Drawing> ThinLinesFromTheCentre(int width, int height, double radius) {
  std::vector<Drawing> lines;
  const int cx = width / 2, cy = height / 2;
  for (int degree = 0; degree < 360; ++degree) {
    const double a = degree * std::numbers::pi / 180.0;
    const double ex = cx + radius * std::sin(a), ey = cy - radius * std::cos(a);
    const int x = static_cast<int>(std::lround(ex)), y = static_cast<int>(std::lround(ey));
    for (const int pen : {1, 2})
      lines.push_back({"pen " + std::to_string(pen) + " at " + std::to_string(degree) + " degrees",
                       [=](Canvas& c) {
                         c.SetPenWidth(pen);
                         c.MoveTo(cx, cy);
                         c.LineTo(x, y);
                       }});
    lines.push_back({"anti-aliased at " + std::to_string(degree) + " degrees",
                     [=](Canvas& c) { c.AntiAliasedLine(clSilver, cx, cy, ex, ey); }});
  }
  return lines;
}

template <class Maker>
class CanvasContract : public ::testing::Test {
 protected:
  using CanvasType = typename decltype(Maker::Make())::element_type;

  // A canvas of that size, black, with nothing marked.
  static std::unique_ptr<CanvasType> Fresh(int width, int height) {
    std::unique_ptr<CanvasType> canvas = Maker::Make();
    canvas->Resize(width, height);
    Paint(*canvas, clBlack);
    return canvas;
  }
  // The whole surface in one colour, with nothing marked.
  static void Paint(CanvasType& canvas, TColor color) {
    canvas.SetBrushColor(color);
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
    canvas.Pixels();
    canvas.Damage().Clear();
  }
  // Pixels of one colour inside [x1, x2) x [y1, y2).
  static int Count(CanvasType& canvas, TColor color, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) n += canvas.ReadPixel(x, y) == color;
    return n;
  }
  static int CountAll(CanvasType& canvas, TColor color) {
    return Count(canvas, color, 0, 0, canvas.Width(), canvas.Height());
  }
  // The lit (not black) pixels.
  static std::set<std::pair<int, int>> Lit(CanvasType& canvas) {
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x)
        if (canvas.ReadPixel(x, y) != clBlack) lit.insert({x, y});
    return lit;
  }
  // The colour channels of every pixel, row after row.
  static std::vector<std::uint32_t> Snapshot(CanvasType& canvas) {
    const PixelView view = canvas.Pixels();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height));
    for (int y = 0; y < view.height; ++y)
      for (int x = 0; x < view.width; ++x) pixels.push_back(view.Row(y)[x] & 0xFFFFFF);
    return pixels;
  }
  static int MarkedCount(CanvasType& canvas) { return testing::TileMarks(canvas.Damage()).Count(); }

  // Draws each drawing on a blue surface and checks the marks it leaves
  // against the pixels it changed: every changed pixel lies in a marked
  // tile (the change finder looks nowhere else), and every marked tile
  // lies within a tile of a changed pixel (marks far from the drawing
  // would make it compare and present for nothing).
  static void ExpectMarksFitTheChanges(int width, int height, const std::vector<Drawing>& drawings) {
    std::unique_ptr<CanvasType> canvas = Fresh(width, height);
    constexpr int kTile = TileDamage::kTileSize;
    int failures = 0;
    for (const Drawing& d : drawings) {
      Paint(*canvas, kBlue);
      const std::vector<std::uint32_t> before = Snapshot(*canvas);
      canvas->SetPenColor(kRed);
      canvas->SetBrushColor(clBlack);
      d.draw(*canvas);
      const std::vector<std::uint32_t> after = Snapshot(*canvas);
      const TileDamage& damage = canvas->Damage();
      const testing::TileMarks marked(damage);
      std::vector<char> changed(after.size());
      int changes = 0, missed = 0;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x;
          if (before[i] == after[i]) continue;
          changed[i] = 1;
          ++changes;
          missed += !marked(x / kTile, y / kTile);
        }
      int distant = 0;
      for (int row = 0; row < damage.Rows(); ++row)
        for (int column = 0; column < damage.Columns(); ++column) {
          if (!marked(column, row)) continue;
          bool beside = false;
          for (int y = std::max(0, (row - 1) * kTile); !beside && y < std::min(height, (row + 2) * kTile); ++y)
            for (int x = std::max(0, (column - 1) * kTile); !beside && x < std::min(width, (column + 2) * kTile); ++x)
              beside = changed[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x] != 0;
          distant += !beside;
        }
      EXPECT_GT(changes, 0) << d.what;
      EXPECT_EQ(missed, 0) << d.what << ": changed pixels in tiles not marked";
      EXPECT_EQ(distant, 0) << d.what << ": tiles marked more than a tile from any change";
      if (missed > 0 || distant > 0 || changes == 0) {
        if (++failures == 10) FAIL() << "and more";
      }
    }
  }
};

TYPED_TEST_SUITE_P(CanvasContract);

TYPED_TEST_P(CanvasContract, PixelsKeepTheirColour) {
  auto canvas = this->Fresh(64, 48);
  const TColor colour = MakeColor(0x11, 0x22, 0x33);  // a swap of red and blue shows
  canvas->WritePixel(5, 7, colour);
  EXPECT_EQ(canvas->ReadPixel(5, 7), colour);
  EXPECT_EQ(this->CountAll(*canvas, clBlack), 64 * 48 - 1);
}

TYPED_TEST_P(CanvasContract, OutsideReadsGiveTheOutsidePixelAndWritesDoNothing) {
  auto canvas = this->Fresh(64, 48);
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {64, 0}, {0, 48}, {-100000, 100000}}) {
    EXPECT_EQ(canvas->ReadPixel(x, y), kOutsidePixel) << x << "," << y;
    canvas->WritePixel(x, y, kRed);
  }
  EXPECT_EQ(this->CountAll(*canvas, clBlack), 64 * 48);
  EXPECT_FALSE(canvas->Damage().Any());
}

TYPED_TEST_P(CanvasContract, FillCoversTheHalfOpenRectangle) {
  auto canvas = this->Fresh(64, 48);
  canvas->SetBrushColor(kBlue);
  canvas->FillRect(3, 4, 10, 6);
  EXPECT_EQ(this->Count(*canvas, kBlue, 3, 4, 10, 6), 7 * 2);
  EXPECT_EQ(this->CountAll(*canvas, kBlue), 7 * 2);
}

// Pixel writes and the library's drawing take turns on one image; neither
// may lose what the other did, and a read right after drawing sees it.
TYPED_TEST_P(CanvasContract, PixelWritesAndDrawingInterleave) {
  auto canvas = this->Fresh(64, 48);
  canvas->WritePixel(1, 1, kRed);
  canvas->SetBrushColor(kBlue);
  canvas->FillRect(10, 10, 12, 12);
  EXPECT_EQ(canvas->ReadPixel(11, 11), kBlue);
  canvas->WritePixel(2, 2, kRed);
  canvas->FillRect(2, 2, 3, 3);
  EXPECT_EQ(canvas->ReadPixel(1, 1), kRed);
  EXPECT_EQ(canvas->ReadPixel(2, 2), kBlue);
  EXPECT_EQ(this->CountAll(*canvas, kBlue), 5);
}

// A one-pixel pen leaves out the end point, as GDI's LineTo does.
TYPED_TEST_P(CanvasContract, ThinLineLeavesOutItsEndPixel) {
  struct Case {
    int x0, y0, x1, y1;
    std::set<std::pair<int, int>> lit;
  };
  for (const Case& c : {Case{2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
                        Case{6, 5, 2, 5, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
                        Case{9, 1, 9, 4, {{9, 1}, {9, 2}, {9, 3}}},
                        Case{20, 20, 23, 23, {{20, 20}, {21, 21}, {22, 22}}}}) {
    auto canvas = this->Fresh(64, 48);
    canvas->SetPenColor(kRed);
    canvas->SetPenWidth(1);
    canvas->MoveTo(c.x0, c.y0);
    canvas->LineTo(c.x1, c.y1);
    EXPECT_EQ(this->Lit(*canvas), c.lit) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
}

// Wide pens are as wide as asked and have hard edges: every pixel is pen
// or background, nothing in between.
TYPED_TEST_P(CanvasContract, WidePenLinesAreSolidAndUnsmoothed) {
  for (const int width : {2, 6, 12}) {
    auto canvas = this->Fresh(64, 48);
    canvas->SetPenColor(clSilver);
    canvas->SetPenWidth(width);
    canvas->MoveTo(10, 24);
    canvas->LineTo(50, 24);
    EXPECT_EQ(this->Count(*canvas, clSilver, 30, 0, 31, 48), width);
    canvas->MoveTo(5, 5);
    canvas->LineTo(40, 30);
    EXPECT_EQ(this->CountAll(*canvas, clSilver) + this->CountAll(*canvas, clBlack), 64 * 48) << width;
  }
}

TYPED_TEST_P(CanvasContract, EllipseIsOutlinedWithThePenAndFilledWithTheBrush) {
  auto canvas = this->Fresh(64, 48);
  canvas->SetPenColor(kRed);
  canvas->SetPenWidth(2);
  canvas->SetBrushColor(kBlue);
  canvas->Ellipse(10, 10, 40, 40);
  EXPECT_EQ(canvas->ReadPixel(25, 25), kBlue);
  EXPECT_EQ(canvas->ReadPixel(10, 25), kRed);
  EXPECT_EQ(canvas->ReadPixel(25, 10), kRed);
  EXPECT_EQ(canvas->ReadPixel(25, 39), kRed);
  EXPECT_EQ(canvas->ReadPixel(11, 11), clBlack);  // outside the curve, inside the box
  EXPECT_EQ(this->CountAll(*canvas, kRed) + this->CountAll(*canvas, kBlue) + this->CountAll(*canvas, clBlack),
            64 * 48);
}

// The text's cell starts at the given point and is filled with the brush,
// whatever was there; nothing around the cell changes.
TYPED_TEST_P(CanvasContract, TextSitsOnACellOfTheBrush) {
  auto canvas = this->Fresh(64, 48);
  canvas->SetBrushColor(kBlue);
  canvas->FillRect(0, 0, 64, 48);
  canvas->SetBrushColor(clBlack);
  canvas->SetFont({"Verdana", 32, true, clGreen});
  canvas->TextOut(4, 2, "12");
  int x1 = 64, y1 = 48, x2 = 0, y2 = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      if (canvas->ReadPixel(x, y) != kBlue)
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x + 1), y2 = std::max(y2, y + 1);
  EXPECT_EQ(x1, 4);
  EXPECT_EQ(y1, 2);
  EXPECT_EQ(canvas->ReadPixel(4, 2), clBlack);  // the cell's corner, above the glyph
  // The line height of a 32-pixel face: room for ascent and descent.
  EXPECT_GE(y2 - y1, std::min(34, 48 - y1));
  EXPECT_LE(y2 - y1, 44);
  EXPECT_GE(x2 - x1, 30);
  EXPECT_EQ(this->Count(*canvas, kBlue, x1, y1, x2, y2), 0);
  EXPECT_GT(this->Count(*canvas, clGreen, x1, y1, x2, y2), (x2 - x1) * (y2 - y1) / 20);
}

// A shape drawn after a text starts on its own: nothing joins it to the
// place where the text began.
TYPED_TEST_P(CanvasContract, EllipseAfterATextDrawsOnlyItself) {
  auto canvas = this->Fresh(64, 48);
  canvas->SetFont({"Verdana", 9, false, clGreen});
  canvas->TextOut(2, 2, "5");
  canvas->SetPenColor(kRed);
  canvas->SetPenWidth(14);
  canvas->Ellipse(44, 28, 60, 44);
  EXPECT_EQ(this->Count(*canvas, kRed, 0, 0, 30, 48), 0);
}

// Every kind of operation, at the edges and inside.
TYPED_TEST_P(CanvasContract, MarksFitWhatEachOperationChanges) {
  this->ExpectMarksFitTheChanges(160, 152, {
      {"pixel", [](Canvas& c) { c.WritePixel(33, 17, kRed); }},
      {"pixel in the last corner", [](Canvas& c) { c.WritePixel(159, 151, kRed); }},
      {"fill", [](Canvas& c) { c.FillRect(20, 30, 25, 32); }},
      {"wide line", [](Canvas& c) {
         c.SetPenWidth(14);
         c.MoveTo(20, 20);
         c.LineTo(40, 30);
       }},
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
         c.SetPenWidth(1);
         c.MoveTo(80, 2);
         c.LineTo(83, 150);
       }},
      {"anti-aliased line", [](Canvas& c) { c.AntiAliasedLine(clSilver, 10, 150, 150, 12); }},
      {"short anti-aliased line", [](Canvas& c) { c.AntiAliasedLine(clSilver, 5, 40, 30, 31); }},
      {"text", [](Canvas& c) {
         c.SetFont({"Verdana", 32, true, clGreen});
         c.TextOut(47, 61, "12");
       }},
      {"small text near the edge", [](Canvas& c) {
         c.SetFont({"Verdana", 12, false, clGray});
         c.TextOut(140, 135, "60");
       }},
      {"hub: an ellipse with a wide pen", [](Canvas& c) {
         c.SetPenWidth(14);
         c.Ellipse(60, 60, 76, 76);
       }},
  });
}

// Within the surface, and reaching past its edges (where a canvas may
// leave the clipping to its library and mark along the line).
TYPED_TEST_P(CanvasContract, MarksFitThinLinesFromTheCentreAtEveryWholeDegree) {
  for (const double radius : {110.0, 170.0, 200.0}) {
    SCOPED_TRACE("radius " + std::to_string(static_cast<int>(radius)));
    this->ExpectMarksFitTheChanges(320, 240, ThinLinesFromTheCentre(320, 240, radius));
  }
}

// The point of tiles: a slanted line marks the tiles along it, far fewer
// than its bounding box holds.
TYPED_TEST_P(CanvasContract, SlantedLineMarksTheTilesAlongItOnly) {
  auto canvas = this->Fresh(320, 320);
  canvas->SetPenWidth(2);
  canvas->MoveTo(0, 0);
  canvas->LineTo(319, 319);
  canvas->Pixels();
  EXPECT_LE(this->MarkedCount(*canvas), 4 * 20);  // the box would be 20 x 20 = 400
}

TYPED_TEST_P(CanvasContract, ResizeGivesANewBlackImageAndKeepsThePenBrushAndFont) {
  auto canvas = this->Fresh(64, 48);
  canvas->SetBrushColor(kBlue);
  canvas->FillRect(0, 0, 64, 48);
  canvas->SetFont({"DejaVu Sans", 13, false, clSilver});
  canvas->Resize(30, 20);
  EXPECT_EQ(canvas->Width(), 30);
  EXPECT_EQ(canvas->Height(), 20);
  EXPECT_EQ(this->MarkedCount(*canvas), 2 * 2);
  EXPECT_EQ(this->CountAll(*canvas, clBlack), 30 * 20);
  EXPECT_EQ(canvas->ReadPixel(30, 0), kOutsidePixel);
  EXPECT_EQ(canvas->Font(), (FontSpec{"DejaVu Sans", 13, false, clSilver}));
  canvas->FillRect(0, 0, 2, 2);
  EXPECT_EQ(this->CountAll(*canvas, kBlue), 4);
}

TYPED_TEST_P(CanvasContract, EmptySurfaceTakesEveryOperation) {
  auto canvas = this->Fresh(0, 0);
  canvas->SetPenWidth(3);
  canvas->MoveTo(0, 0);
  canvas->LineTo(5, 5);
  canvas->FillRect(0, 0, 4, 4);
  canvas->Ellipse(0, 0, 4, 4);
  canvas->SetFont({"Verdana", 12, false, clGray});
  canvas->TextOut(0, 0, "5");
  canvas->AntiAliasedLine(clSilver, 0, 0, 3, 3);
  canvas->WritePixel(0, 0, kRed);
  EXPECT_EQ(canvas->Width(), 0);
  EXPECT_EQ(canvas->ReadPixel(0, 0), kOutsidePixel);
  EXPECT_FALSE(canvas->Damage().Any());
}

REGISTER_TYPED_TEST_SUITE_P(CanvasContract, PixelsKeepTheirColour,
                            OutsideReadsGiveTheOutsidePixelAndWritesDoNothing, FillCoversTheHalfOpenRectangle,
                            PixelWritesAndDrawingInterleave, ThinLineLeavesOutItsEndPixel,
                            WidePenLinesAreSolidAndUnsmoothed, EllipseIsOutlinedWithThePenAndFilledWithTheBrush,
                            TextSitsOnACellOfTheBrush, EllipseAfterATextDrawsOnlyItself,
                            MarksFitWhatEachOperationChanges, MarksFitThinLinesFromTheCentreAtEveryWholeDegree,
                            SlantedLineMarksTheTilesAlongItOnly,
                            ResizeGivesANewBlackImageAndKeepsThePenBrushAndFont, EmptySurfaceTakesEveryOperation);

}  // namespace mirvalo::canvas_contract
