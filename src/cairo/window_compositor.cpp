/*
 * Turns changes of size, text and hint into pending rectangles, and paints a given rectangle from
 * the image and the parts laid over it. The layout and the label's size follow from the client
 * size and resolution, so they are worked out anew before anything is repainted. Splitting and
 * painting read the same part rectangles, which keeps them agreed on what lies where.
 */
#include "window_compositor.h"

#include <utility>

#include "cairo_canvas.h"
#include "core/clock/layout.h"
#include "core/draw/merged_rects.h"
#include "text_painter.h"

namespace mirvalo {
namespace {

// What is left of `from` outside `cut`: at most four rectangles.
std::vector<Rect> Subtract(const Rect& from, const Rect& cut) {
  const Rect c = Intersect(from, cut);
  // With nothing in common, `from` comes back whole, even when it is empty itself.
  if (c.Empty()) return {from};
  std::vector<Rect> left;
  const int right = from.x + from.width, bottom = from.y + from.height;
  // The strips above and below take the full width and the side strips only the cut's height, so
  // no two overlap. Cutting {2, 3, 4, 5} from {0, 0, 10, 10} leaves {0, 0, 10, 3}, {0, 8, 10, 2},
  // {0, 3, 2, 5} and {6, 3, 4, 5}.
  if (c.y > from.y) left.push_back({from.x, from.y, from.width, c.y - from.y});
  if (c.y + c.height < bottom)
    left.push_back({from.x, c.y + c.height, from.width, bottom - c.y - c.height});
  if (c.x > from.x) left.push_back({from.x, c.y, c.x - from.x, c.height});
  if (c.x + c.width < right) left.push_back({c.x + c.width, c.y, right - c.x - c.width, c.height});
  return left;
}

std::vector<Rect> Subtract(const std::vector<Rect>& from, const Rect& cut) {
  std::vector<Rect> left;
  for (const Rect& r : from)
    for (const Rect& piece : Subtract(r, cut))
      if (!piece.Empty()) left.push_back(piece);
  return left;
}

// Limits drawing to `rect`, given in the window's coordinates.
void ClipTo(cairo_t* cr, const Rect& rect, int left, int top) {
  cairo_rectangle(cr, rect.x - left, rect.y - top, rect.width, rect.height);
  cairo_clip(cr);
}

}  // namespace

WindowCompositor::WindowCompositor(std::unique_ptr<CairoCanvas> canvas, Size client, int dpi)
    : dpi_(dpi),
      client_(client),
      canvas_(std::move(canvas)),
      panelText_(layout::kPanelDesignText) {
  Relayout();
  Repaint({0, 0, client_.width, client_.height});
}

// Defined here because deleting the canvas needs the complete CairoCanvas, which the header only
// declares.
WindowCompositor::~WindowCompositor() = default;

PictureCanvas& WindowCompositor::Picture() { return *canvas_; }

void WindowCompositor::SetClientSize(Size size, int dpi) {
  client_ = size;
  dpi_ = dpi;
  Relayout();
  // Rectangles noted for the former size mean nothing now, and the whole window follows anyway.
  pending_.clear();
  Repaint({0, 0, size.width, size.height});
}

void WindowCompositor::SetPictureSize(Size size) {
  // A new size shows afresh, and black where the image no longer reaches.
  if (size != Size{canvas_->Width(), canvas_->Height()}) Repaint({0, 0, client_.width, client_.height});
  // Resized only after the comparison above, which needs the former size. Should this throw, the
  // repaint is already noted.
  canvas_->Resize(size.width, size.height);
}

void WindowCompositor::SetPanelText(const std::string& text) {
  if (text == panelText_) return;
  panelText_ = text;
  Repaint(layout_.panel);
}

Size WindowCompositor::LinkTextSize() const {
  const Rect label = LabelRect();
  return {label.width, label.height};
}

void WindowCompositor::SetHint(std::optional<std::string_view> text, int x, int y) {
  // The old box must be noted before the reset, after which HintRect is empty.
  Repaint(HintRect());
  hint_.reset();
  if (!text) return;
  hintText_ = std::string(*text);
  hint_ = PlaceHint(TextPainter::Measure(HintFontFor(dpi_), hintText_), x, y, client_, dpi_);
  Repaint(HintRect());
}

void WindowCompositor::Relayout() {
  layout_ = LayoutFor(client_, dpi_);
  // Measured in the font just laid out, so the layout has to come first.
  labelSize_ = TextPainter::Measure(layout_.linkFont, layout::kSponsorDomain);
}

void WindowCompositor::Repaint(const Rect& rect) {
  AddMerged(pending_, rect, Rect{0, 0, client_.width, client_.height});
}

void WindowCompositor::AddChanged(const std::vector<Rect>& changed) {
  for (const Rect& rect : changed) Repaint(rect);
}

std::vector<WindowCompositor::Piece> WindowCompositor::Split(const Rect& part) const {
  // The parts over the image, bottom first.
  const Rect over[] = {LabelRect(), layout_.panel, HintRect()};
  const Rect image{0, 0, canvas_->Width(), canvas_->Height()};
  std::vector<Piece> pieces;
  std::vector<Rect> bare{part};
  // What remains after all three cuts shows either the image or the black beyond it.
  for (const Rect& o : over) bare = Subtract(bare, o);
  for (const Rect& r : bare) {
    // A rectangle across the image's edge is cut in two: with an image 100 wide, one from 90 to
    // 110 gives an Image piece from 90 to 100 and a Beyond piece from 100 to 110.
    const Rect inside = Intersect(r, image);
    if (!inside.Empty()) pieces.push_back({Piece::Kind::Image, inside});
    for (const Rect& beyond : Subtract(std::vector<Rect>{r}, image))
      pieces.push_back({Piece::Kind::Beyond, beyond});
  }
  // Each overlaid piece once: a part's share of `part` less what lies above it.
  for (std::size_t i = 0; i < std::size(over); ++i) {
    std::vector<Rect> share{Intersect(part, over[i])};
    // The label loses what the panel and the hint cover, the panel what the hint covers, and the
    // hint nothing.
    for (std::size_t j = i + 1; j < std::size(over); ++j) share = Subtract(share, over[j]);
    for (const Rect& r : share)
      if (!r.Empty()) pieces.push_back({Piece::Kind::Overlaid, r});
  }
  return pieces;
}

void WindowCompositor::Paint(cairo_t* cr, const Rect& piece, int left, int top) const {
  cairo_save(cr);
  ClipTo(cr, piece, left, top);
  // The shift brings window pixel (left, top) to the target's origin. Outside the image the source
  // is transparent, so the target's black stays.
  cairo_set_source_surface(cr, canvas_->CairoSurface(), -left, -top);
  cairo_paint(cr);
  cairo_restore(cr);
  PaintOver(cr, piece, left, top);
}

// The label is transparent: only its letters cover the image. The panel
// is a box of its own with its text centred on one line.
void WindowCompositor::PaintOver(cairo_t* cr, const Rect& piece, int left, int top) const {
  for (const Part part : kParts) {
    // A hidden hint has an empty rectangle and drops out here.
    const Rect r = Intersect(Look(part).rect, piece);
    if (r.Empty()) continue;
    cairo_save(cr);
    ClipTo(cr, r, left, top);
    PaintPart(part, cr, left, top);
    cairo_restore(cr);
  }
}

WindowCompositor::PartLook WindowCompositor::Look(Part part) const {
  switch (part) {
    case Part::Link:
      return {LabelRect(), std::string(layout::kSponsorDomain)};
    case Part::Panel:
      return {layout_.panel, panelText_};
    case Part::Hint:
      // hintText_ keeps the last text after the hint is taken away; the empty string makes all
      // hidden looks compare equal.
      return {HintRect(), hint_ ? hintText_ : std::string()};
  }
  return {};
}

void WindowCompositor::PaintPart(Part part, cairo_t* cr, int left, int top) const {
  switch (part) {
    case Part::Link:
      PaintLabel(cr, left, top);
      return;
    case Part::Panel:
      PaintPanel(cr, left, top);
      return;
    case Part::Hint:
      if (hint_) PaintHint(cr, *hint_, hintText_, left, top);
      return;
  }
}

void WindowCompositor::PaintLabel(cairo_t* cr, int left, int top) const {
  TextPainter::Draw(cr, layout_.linkFont, layout::kSponsorDomain, layout_.linkLeft - left,
                    layout_.linkTop - top);
}

void WindowCompositor::PaintPanel(cairo_t* cr, int left, int top) const {
  cairo_save(cr);
  // cairo_paint fills the whole clip, so without this a call through PaintPart alone would flood
  // the target.
  ClipTo(cr, layout_.panel, left, top);
  SetSourceColour(cr, layout::kPanelColor);
  cairo_paint(cr);
  const FontSpec& font = layout_.panelFont;
  // The text is measured at each painting to centre it: 121 pixels in a panel 200 wide start 39
  // from its left edge. Text wider than the panel starts left of it and is clipped.
  const Size text = TextPainter::Measure(font, panelText_);
  TextPainter::Draw(cr, font, panelText_,
                    layout_.panel.x - left + (layout_.panel.width - text.width) / 2,
                    layout_.panel.y - top + (layout_.panel.height - text.height) / 2);
  cairo_restore(cr);
}

// The frame is what remains visible of the full box once the inner one is filled over it: a 100 x
// 20 box with a frame of 1 gets a 98 x 18 inside. The context's source colour is left changed.
void PaintHint(cairo_t* cr, const HintLayout& hint, std::string_view text, int left, int top) {
  const Rect& box = hint.box;
  cairo_rectangle(cr, box.x - left, box.y - top, box.width, box.height);
  SetSourceColour(cr, layout::kHintFrameColor);
  cairo_fill(cr);
  cairo_rectangle(cr, box.x - left + hint.frame, box.y - top + hint.frame,
                  box.width - 2 * hint.frame, box.height - 2 * hint.frame);
  SetSourceColour(cr, layout::kHintColor);
  cairo_fill(cr);
  TextPainter::Draw(cr, hint.font, text, hint.textX - left, hint.textY - top);
}

}  // namespace mirvalo
