#include "cairo/window_compositor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cairo/cairo_canvas.h"
#include "cairo/text_painter.h"
#include "core/window/window_layout.h"

namespace mirvalo {
namespace {

// The compositor as a shell sees it, with nothing of its own to present.
class Composed final : public WindowCompositor {
 public:
  Composed() : WindowCompositor(std::make_unique<CairoCanvas>(0, 0), {800, 600}, 96) {}
  void Present(const std::vector<Rect>&) override {}
  void ReportError(std::string_view) noexcept override {}
  using WindowCompositor::Piece;
  using WindowCompositor::SetHint;
  using WindowCompositor::Split;
};

long long Area(const Rect& r) { return static_cast<long long>(r.width) * r.height; }

// Every pixel of a part lies in exactly one piece, and a piece is of the
// kind of what shows there: the image, black beyond it, or the image with
// the link, the panel or the hint over it.
TEST(WindowCompositor, SplitsAPartIntoPiecesThatEachShowOneThing) {
  Composed window;
  window.SetPictureSize({500, 400});
  window.SetHint(" hint ", 300, 300);
  const Size link = window.LinkTextSize();
  const WindowLayout layout = LayoutFor({800, 600}, 96);
  const Rect label = layout.LinkRect(link);
  const HintLayout hint =
      PlaceHint(TextPainter::Measure(HintFontFor(96), " hint "), 300, 300, {800, 600}, 96);
  for (const Rect& part : {Rect{0, 0, 800, 600}, Rect{10, 10, 100, 30}, Rect{450, 350, 300, 240},
                           Rect{600, 100, 50, 50}}) {
    long long covered = 0;
    const std::vector<Composed::Piece> pieces = window.Split(part);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const Rect& r = pieces[i].rect;
      ASSERT_FALSE(r.Empty());
      EXPECT_EQ(Intersect(r, part), r);
      covered += Area(r);
      for (std::size_t j = i + 1; j < pieces.size(); ++j)
        EXPECT_TRUE(Intersect(r, pieces[j].rect).Empty());
      const bool over = !Intersect(r, label).Empty() || !Intersect(r, layout.panel).Empty() ||
                        !Intersect(r, hint.box).Empty();
      const bool inImage = Intersect(r, Rect{0, 0, 500, 400}) == r;
      switch (pieces[i].kind) {
        case Composed::Piece::Kind::Image:
          EXPECT_TRUE(inImage && !over);
          break;
        case Composed::Piece::Kind::Beyond:
          EXPECT_TRUE(Intersect(r, Rect{0, 0, 500, 400}).Empty() && !over);
          break;
        case Composed::Piece::Kind::Overlaid:
          EXPECT_TRUE(over);
          break;
      }
    }
    EXPECT_EQ(covered, Area(part));
  }
}

}  // namespace
}  // namespace mirvalo
