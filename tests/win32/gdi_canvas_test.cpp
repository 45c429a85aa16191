#include "win32/gdi_canvas.h"
#include "core/draw/anti_aliased_line.h"
#include "canvas_contract.h"
#include "win32/gdi_font.h"
#include "win32/text_cells.h"
#include "win32/wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mirvalo::canvas_contract {

struct GdiCanvasMaker {
  static std::unique_ptr<win32::GdiCanvas> Make() {
    return std::make_unique<win32::GdiCanvas>(static_cast<BYTE>(EASTEUROPE_CHARSET));
  }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Gdi, CanvasContract, GdiCanvasMaker);

}  // namespace mirvalo::canvas_contract

namespace mirvalo::win32 {
namespace {

// GDI and the pixel reads must agree on which byte is red.
TEST(GdiCanvas, PixelAccessAndGdiAgreeOnColourOrder) {
  constexpr TColor kLinkColour = 0xB00070;  // red 0x70, blue 0xB0: a swap shows
  GdiCanvas canvas(EASTEUROPE_CHARSET);
  canvas.Resize(64, 48);
  canvas.SetBrushColor(kLinkColour);
  canvas.FillRect(0, 0, 4, 4);
  EXPECT_EQ(canvas.ReadPixel(1, 1), kLinkColour);  // also: no stale read before GdiFlush

  canvas.WritePixel(10, 10, kLinkColour);
  EXPECT_EQ(GetPixel(canvas.Dc(), 10, 10), COLORREF{kLinkColour});
}

// Pen lines and ellipses fill the pixels learnt from GDI for each shape:
// they must be exactly the pixels GDI itself draws, the first time and
// from what was kept, across the surface's edges, with every pen width the
// clock uses and a few more, and in the other colours of a later tick.
TEST(GdiCanvasStrokes, FillExactlyThePixelsGdiDraws) {
  constexpr int kWidth = 97, kHeight = 61;
  GdiCanvas canvas(EASTEUROPE_CHARSET);
  GdiCanvas direct(EASTEUROPE_CHARSET);  // drawn on with GDI's own calls
  // Stripes under everything, so that a pixel too many or too few shows.
  for (GdiCanvas* c : {&canvas, &direct}) {
    c->Resize(kWidth, kHeight);
    for (int y = 0; y < kHeight; y += 2) {
      c->SetBrushColor(0x102030 + static_cast<TColor>(y) * 0x010101);
      c->FillRect(0, y, kWidth, y + 1);
    }
    c->SetBrushColor(clBlack);
  }
  SelectObject(direct.Dc(), GetStockObject(DC_BRUSH));

  struct Shape {
    bool ellipse;
    int x0, y0, x1, y1, width;
  };
  std::vector<Shape> shapes = {
      {false, 10, 10, 10, 10, 3},              // no length
      {false, -5, 30, 120, 30, 6},             // across both side edges
      {false, 48, -40, 48, 100, 14},           // across top and bottom
      {false, -1000000, -7, 1000000, 70, 12},  // far beyond the surface
      {false, 96, 60, 90, 50, 2},              // into the corner
      {true, 40, 22, 56, 38, 14},              // the hub
      {true, 90, 55, 110, 70, 6},              // cut by the corner
      {true, 30, 30, 20, 20, 3},               // corners the other way round
  };
  std::uint32_t seed = 12345;
  const auto next = [&seed](int lo, int hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
  };
  for (int i = 0; i < 300; ++i) {
    const int widths[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 14};
    Shape s{i % 10 == 9, next(-20, kWidth + 20), next(-20, kHeight + 20),
            next(-20, kWidth + 20), next(-20, kHeight + 20), widths[next(0, 9)]};
    // Wine fills the inside of an ellipse not much wider than its pen
    // differently from one call to the next: no drawing can match that.
    const int narrowest = std::min(std::abs(s.x1 - s.x0), std::abs(s.y1 - s.y0));
    if (s.ellipse && narrowest <= s.width + 1) s.ellipse = false;
    shapes.push_back(s);
  }

  const TColor colours[] = {clSilver, clBlack, 0x008000};
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const Shape& s = shapes[i];
      const TColor colour = colours[(i + round) % 3];
      const TColor brush = colours[(i + round + 1) % 3];
      canvas.SetPenColor(colour);
      canvas.SetPenWidth(s.width);
      canvas.SetBrushColor(brush);
      HPEN pen = CreatePen(PS_SOLID, s.width, colour);
      HGDIOBJ previous = SelectObject(direct.Dc(), pen);
      SetDCBrushColor(direct.Dc(), brush);
      if (s.ellipse) {
        canvas.Ellipse(s.x0, s.y0, s.x1, s.y1);
        Ellipse(direct.Dc(), s.x0, s.y0, s.x1, s.y1);
      } else {
        canvas.MoveTo(s.x0, s.y0);
        canvas.LineTo(s.x1, s.y1);
        MoveToEx(direct.Dc(), s.x0, s.y0, nullptr);
        LineTo(direct.Dc(), s.x1, s.y1);
      }
      SelectObject(direct.Dc(), previous);
      DeleteObject(pen);

      const PixelView got = canvas.Pixels();
      const PixelView want = direct.Pixels();
      int differing = 0;
      for (int y = 0; y < kHeight; ++y)
        // Colours: the unused top byte is not drawn by GDI.
        for (int x = 0; x < kWidth; ++x) differing += ((got.Row(y)[x] ^ want.Row(y)[x]) & 0xFFFFFFu) != 0;
      ASSERT_EQ(differing, 0) << (s.ellipse ? "ellipse " : "line ") << s.x0 << "," << s.y0
                              << " to " << s.x1 << "," << s.y1 << ", pen " << s.width
                              << (round ? ", kept" : ", first");
    }
  }
}

// Anti-aliased lines blend from what each pixel held the last time: they
// must leave what the line's own arithmetic leaves, on a changing
// background, tick after tick.
TEST(GdiCanvasAntiAliasedLines, RememberedBlendsEqualTheArithmetic) {
  GdiCanvas canvas(EASTEUROPE_CHARSET);
  GdiCanvas direct(EASTEUROPE_CHARSET);  // through the line's per-pixel reads and writes
  const struct {
    double x0, y0, x1, y1;
  } lines[] = {{5, 5, 60, 30}, {60, 2, 10, 45}, {30, -10, 31, 70}, {-20, 20, 90, 21}};
  for (GdiCanvas* c : {&canvas, &direct}) c->Resize(64, 48);
  for (int tick = 0; tick < 4; ++tick) {
    for (GdiCanvas* c : {&canvas, &direct}) {
      c->SetBrushColor(tick == 2 ? 0x102030 : clBlack);  // a changed background once
      c->FillRect(0, 0, 64, 48);
    }
    for (const auto& l : lines) {
      const TColor colour = tick == 3 ? 0x008000 : clSilver;
      canvas.AntiAliasedLine(colour, l.x0, l.y0, l.x1, l.y1);
      mirvalo::AntiAliasedLine(direct, colour, l.x0, l.y0, l.x1, l.y1);
    }
    const PixelView got = canvas.Pixels();
    const PixelView want = direct.Pixels();
    int differing = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) differing += got.Row(y)[x] != want.Row(y)[x];
    EXPECT_EQ(differing, 0) << "tick " << tick;
  }
}

// Texts lay a picture of their cell drawn once: the pixels must be exactly
// those GDI draws, for the clock's sizes and others, bold or not, in new
// colours, on a striped background that shows any pixel too many or too
// few, and where the text meets or crosses the surface's edges.
TEST(GdiCanvasTexts, LayExactlyThePixelsGdiDraws) {
  constexpr int kWidth = 160, kHeight = 90;
  GdiCanvas canvas(EASTEUROPE_CHARSET);
  GdiCanvas direct(EASTEUROPE_CHARSET);  // drawn on with ExtTextOutW itself
  const auto stripe = [&](GdiCanvas& c) {
    for (int y = 0; y < kHeight; ++y) {
      c.SetBrushColor(y % 2 ? 0x203040 : 0xE0D0C0);
      c.FillRect(0, y, kWidth, y + 1);
    }
  };
  for (GdiCanvas* c : {&canvas, &direct}) c->Resize(kWidth, kHeight);

  struct Colours {
    TColor ink, brush;
  };
  const Colours colours[] = {{clSilver, clBlack}, {clGray, clBlack}, {0x00C000, 0x0000A0},
                             {0xFFFFFF, 0xFF0000}};
  const char* texts[] = {"1", "12", "60", "Wj", "f/", "\xc5\x81\xc3\xb3" "d\xc5\xba", "Mo 7."};
  const struct {
    int x, y;
  } places[] = {{5, 5}, {0, 0}, {150, 60}, {-3, 20}, {40, -4}, {130, 80}};
  for (const int height : {9, 13, 16, 21, 33}) {
    for (const bool bold : {false, true}) {
      const FontSpec font{"Verdana", height, bold, clSilver};
      HFONT handle = CreateGdiFont(font, height, EASTEUROPE_CHARSET);
      HGDIOBJ previousFont = SelectObject(direct.Dc(), handle);
      for (std::size_t i = 0; i < std::size(texts); ++i) {
        // Every text twice: drawn first, then from the kept picture.
        for (int round = 0; round < 2; ++round) {
          const Colours& c = colours[(i + round + (bold ? 1 : 0)) % std::size(colours)];
          const auto& at = places[(i + round + static_cast<std::size_t>(height)) % std::size(places)];
          stripe(canvas);
          stripe(direct);
          canvas.SetBrushColor(c.brush);
          canvas.SetFont(FontSpec{font.name, height, bold, c.ink});
          canvas.TextOut(at.x, at.y, texts[i]);
          SetBkColor(direct.Dc(), c.brush);
          SetTextColor(direct.Dc(), c.ink);
          const std::wstring wide = Widen(texts[i]);
          ExtTextOutW(direct.Dc(), at.x, at.y, 0, nullptr, wide.c_str(),
                      static_cast<UINT>(wide.size()), nullptr);
          GdiFlush();

          const PixelView got = canvas.Pixels();
          const PixelView want = direct.Pixels();
          int differing = 0;
          for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
              differing += (got.Row(y)[x] & 0xFFFFFF) != (want.Row(y)[x] & 0xFFFFFF);
          ASSERT_EQ(differing, 0) << "\"" << texts[i] << "\" at " << at.x << "," << at.y << ", "
                                  << height << " px" << (bold ? " bold" : "")
                                  << (round ? ", kept" : ", first");
        }
      }
      SelectObject(direct.Dc(), previousFont);
      DeleteObject(handle);
    }
  }
}

// A glyph that reaches out of its cell (j's hook runs left of it) would
// leave pixels around the cell that a picture cannot give: such a text has
// none, and GDI draws it.
TEST(TextCells, OnlyTextsWhoseGlyphsStayInTheirCellHavePictures) {
  TextCells cells;
  HFONT font = CreateGdiFont(FontSpec{"Verdana", 21, true, clSilver}, 21, EASTEUROPE_CHARSET);
  const std::optional<TextCellPicture> numeral = cells.Draw(font, L"12", clSilver, clBlack);
  ASSERT_TRUE(numeral.has_value());
  EXPECT_EQ(numeral->pixels.size(), static_cast<std::size_t>(numeral->width) * numeral->height);
  EXPECT_FALSE(cells.Draw(font, L"j", clSilver, clBlack).has_value());
  EXPECT_FALSE(cells.Draw(font, L"", clSilver, clBlack).has_value());
  DeleteObject(font);
}

}  // namespace
}  // namespace mirvalo::win32
