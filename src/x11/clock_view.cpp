#include "clock_view.h"

#include "cairo/cairo_canvas.h"
#include "core/clock/layout.h"
#include "core/draw/merged_rects.h"
#include "linux/standard_error.h"
#include "cairo/text_painter.h"

namespace mirvalo::x11 {
namespace {

// What is left of `from` outside `cut`: at most four rectangles.
std::vector<Rect> Subtract(const Rect& from, const Rect& cut) {
  const Rect c = Intersect(from, cut);
  if (c.Empty()) return {from};
  std::vector<Rect> left;
  const int right = from.x + from.width, bottom = from.y + from.height;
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
    for (const Rect& piece : Subtract(r, cut)) left.push_back(piece);
  return left;
}

}  // namespace

ClockView::ClockView(Display* display, Drawable window, Visual* visual, int depth,
                     Size clientSize, int dpi)
    : display_(display),
      dpi_(dpi),
      client_(clientSize),
      frame_(display, window, visual, depth),
      canvas_(std::make_unique<CairoCanvas>(frame_)),
      panelText_(layout::kPanelDesignText) {
  Relayout();
  AddPending({0, 0, client_.width, client_.height});
}

ClockView::~ClockView() = default;

PictureCanvas& ClockView::Picture() { return *canvas_; }

void ClockView::SetClientSize(Size size) {
  client_ = size;
  Relayout();
  pending_.clear();
  AddPending({0, 0, size.width, size.height});
}

void ClockView::SetPictureSize(Size size) {
  // A new size shows afresh, and black where the image no longer reaches.
  if (size != ImageSize()) AddPending({0, 0, client_.width, client_.height});
  canvas_->Resize(size.width, size.height);
}

void ClockView::SetPanelText(const std::string& text) {
  if (text == panelText_) return;
  panelText_ = text;
  AddPending(PanelRect());
}

Size ClockView::ImageSize() const { return {canvas_->Width(), canvas_->Height()}; }

void ClockView::Relayout() {
  layout_ = LayoutFor(client_, dpi_);
  labelSize_ = TextPainter::Measure(layout_.linkFont, layout::kSponsorDomain);
}

Rect ClockView::LabelRect() const { return layout_.LinkRect(labelSize_); }

Size ClockView::LinkTextSize() const {
  const Rect label = LabelRect();
  return {label.width, label.height};
}

void ClockView::ReportError(std::string_view message) noexcept { ReportOnStandardError(message); }

Rect ClockView::PanelRect() const { return layout_.panel; }

void ClockView::AddPending(const Rect& rect) {
  AddMerged(pending_, rect, Rect{0, 0, client_.width, client_.height});
}

void ClockView::Present(const std::vector<Rect>& changed) {
  for (const Rect& rect : changed) AddPending(rect);
  for (const Rect& rect : pending_) Show(rect);
  pending_.clear();
  // The canvas may draw into the shared image again only once the server
  // has read it.
  frame_.Finish();
}

void ClockView::Show(const Rect& rect) {
  // Beyond the image (for a moment while the window grows) the window's
  // own black background shows.
  const Rect label = LabelRect(), panel = PanelRect();
  const Rect image{0, 0, canvas_->Width(), canvas_->Height()};
  for (const Rect& part : Subtract(Subtract({rect}, label), panel)) {
    frame_.Put(Intersect(part, image));
    for (const Rect& beyond : Subtract(part, image)) frame_.Clear(beyond);
  }
  for (const Rect& part : Subtract({Intersect(rect, label)}, panel)) ShowLabel(part);
  ShowPanel(Intersect(rect, panel));
}

// The label is transparent: only its letters cover the image.
void ClockView::ShowLabel(const Rect& part) {
  if (part.Empty()) return;
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, part.width, part.height);
  if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_surface(cr, canvas_->CairoSurface(), -part.x, -part.y);
    cairo_paint(cr);
    const Rect label = LabelRect();
    TextPainter::Draw(cr, layout_.linkFont, layout::kSponsorDomain,
                      label.x - part.x, label.y - part.y);
    cairo_destroy(cr);
    frame_.PutPicture(picture, part.x, part.y);
  }
  cairo_surface_destroy(picture);
}

// The panel is a black box of its own with its text centred on one line.
void ClockView::ShowPanel(const Rect& part) {
  if (part.Empty()) return;
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, part.width, part.height);
  if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
    cairo_t* cr = cairo_create(picture);
    SetSourceColour(cr, layout::kPanelColor);
    cairo_paint(cr);
    const Rect panel = PanelRect();
    const FontSpec& font = layout_.panelFont;
    const Size text = TextPainter::Measure(font, panelText_);
    TextPainter::Draw(cr, font, panelText_, panel.x - part.x + (panel.width - text.width) / 2,
                      panel.y - part.y + (panel.height - text.height) / 2);
    cairo_destroy(cr);
    frame_.PutPicture(picture, part.x, part.y);
  }
  cairo_surface_destroy(picture);
}

}  // namespace mirvalo::x11
