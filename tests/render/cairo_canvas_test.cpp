#include "cairo/cairo_canvas.h"
#include "canvas_contract.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/draw/anti_aliased_line.h"

namespace mirvalo::canvas_contract {

struct CairoCanvasMaker {
  static std::unique_ptr<CairoCanvas> Make() { return std::make_unique<CairoCanvas>(0, 0); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Cairo, CanvasContract, CairoCanvasMaker);

}  // namespace mirvalo::canvas_contract

namespace mirvalo {
namespace {

TEST(CairoCanvas, StartsBlack) {
  CairoCanvas canvas{64, 48};
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(canvas.ReadPixel(x, y), clBlack) << x << "," << y;
}

// TColor keeps red in the low byte, the image keeps it in bits 16-23; the
// PNG writer and the X11 port read the image as Cairo lays it out.
TEST(CairoCanvas, KeepsRedInBits16To23OfTheImage) {
  CairoCanvas canvas{64, 48};
  canvas.WritePixel(5, 7, MakeColor(0x11, 0x22, 0x33));
  cairo_surface_t* image = canvas.CairoSurface();
  std::uint32_t raw;
  std::memcpy(&raw, cairo_image_surface_get_data(image) + 7 * cairo_image_surface_get_stride(image) + 4 * 5,
              sizeof raw);
  EXPECT_EQ(raw & 0xFFFFFF, 0x112233u);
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

// A Cairo canvas that finds no shape's pixels and no text's cell: the
// memory canvas then has Cairo draw every shape and text itself, as it does
// one that runs off the image. What is remembered is checked against it.
class DrawnByCairo final : public CairoCanvas {
 public:
  using CairoCanvas::CairoCanvas;

 private:
  std::optional<ShapeTrace> Trace(const PenShape&) override { return std::nullopt; }
  std::optional<TextCellPicture> DrawCell(std::string_view) override { return std::nullopt; }
};

// Pixels where two canvases of the same size differ.
int Differing(CairoCanvas& a, CairoCanvas& b) {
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
  CairoCanvas remembered{97, 83};
  DrawnByCairo fresh{97, 83};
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
      // Afresh: the line's arithmetic, read and written pixel by pixel.
      remembered.AntiAliasedLine(ink, a0, b0, a1, b1);
      AntiAliasedLine(fresh, ink, a0, b0, a1, b1);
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
  CairoCanvas remembered{97, 83};
  DrawnByCairo fresh{97, 83};
  Numbers next(54321);
  for (int i = 0; i < 1500; ++i) {
    const int x1 = next(107) - 5, y1 = next(93) - 5, x2 = x1 + next(40), y2 = y1 + next(40);
    const int width = 1 + next(15), lineWidth = 1 + next(3);
    const TColor pen = MakeColor(next(256), next(256), next(256)), brush = MakeColor(next(256), 0, 99);
    for (CairoCanvas* canvas : {&remembered, static_cast<CairoCanvas*>(&fresh)}) {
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
  CairoCanvas remembered{160, 120};
  DrawnByCairo fresh{160, 120};
  Numbers next(777);
  const char* texts[] = {"12", "5", "60", "10", "7", "Wednesday  16. December 2026  [51]", "10:08:30"};
  for (int i = 0; i < 400; ++i) {
    const FontSpec font{"Verdana", 9 + next(32), next(2) == 1, MakeColor(next(256), next(256), next(256))};
    const TColor brush = next(3) == 0 ? MakeColor(next(256), 0, next(256)) : clBlack;
    const int x = next(180) - 20, y = next(140) - 20;
    const char* text = texts[next(7)];
    const int x0 = next(160), y0 = next(120), x1 = next(160), y1 = next(120);
    for (CairoCanvas* canvas : {&remembered, static_cast<CairoCanvas*>(&fresh)}) {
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
