#include "clock_view.h"

#include "cairo_canvas.h"
#include "layout.h"
#include "text_painter.h"

namespace mirvalo::x11 {

ClockView::ClockView(Display* display, Drawable window, Visual* visual, int depth,
                     Size clientSize, int dpi)
    : display_(display),
      dpi_(dpi),
      client_(clientSize),
      frame_(display, window, visual, depth),
      canvas_(std::make_unique<CairoCanvas>(0, 0)),
      panelText_(layout::kPanelDesignText) {
  frame_.Resize(client_);
  Relayout();
  AddPending({0, 0, client_.width, client_.height});
}

ClockView::~ClockView() = default;

Canvas& ClockView::Surface() { return *canvas_; }

void ClockView::SetClientSize(Size size) {
  client_ = size;
  frame_.Resize(size);
  Relayout();
  pending_.clear();
  AddPending({0, 0, size.width, size.height});
}

void ClockView::SetImageSize(Size size) {
  const Rect before{0, 0, canvas_->Width(), canvas_->Height()};
  canvas_->Resize(size.width, size.height);
  AddPending(Union(before, Rect{0, 0, size.width, size.height}));
}

void ClockView::SetPanelText(const std::string& text) {
  if (text == panelText_) return;
  panelText_ = text;
  AddPending(PanelRect());
}

void ClockView::Relayout() {
  layout_ = LayoutFor(client_, dpi_);
  labelSize_ = TextPainter::Measure(layout_.linkFont, layout::kSponsorDomain);
}

Size ClockView::ImageSize() const { return {canvas_->Width(), canvas_->Height()}; }

Rect ClockView::LabelRect() const { return layout_.LinkRect(labelSize_); }

Rect ClockView::PanelRect() const { return layout_.panel; }

void ClockView::AddPending(const Rect& rect) {
  Rect merged = Intersect(rect, Rect{0, 0, client_.width, client_.height});
  if (merged.Empty()) return;
  // Whatever the new part touches is merged with it, until nothing does.
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (!Intersect(*it, merged).Empty()) {
        merged = Union(merged, *it);
        pending_.erase(it);
        grew = true;
        break;
      }
    }
  }
  pending_.push_back(merged);
}

void ClockView::Present() {
  const CairoCanvas::DamageRect damage = canvas_->TakeDamage();
  AddPending({damage.x, damage.y, damage.width, damage.height});
  for (const Rect& rect : pending_) {
    Compose(rect);
    frame_.Put(rect);
  }
  pending_.clear();
}

void ClockView::Compose(const Rect& r) {
  cairo_t* cr = cairo_create(frame_.Surface());
  cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_clip(cr);

  // The window's black, then the clock image at its natural size.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_set_source_surface(cr, canvas_->CairoSurface(), 0, 0);
  cairo_paint(cr);

  // The label is transparent: only its letters cover the image.
  const Rect label = LabelRect();
  if (!Intersect(label, r).Empty())
    TextPainter::Draw(cr, layout_.linkFont, layout::kSponsorDomain, label.x, label.y);

  // The panel is a black box of its own with its text centred on one line.
  const Rect panel = PanelRect();
  if (!Intersect(panel, r).Empty()) {
    cairo_save(cr);
    cairo_rectangle(cr, panel.x, panel.y, panel.width, panel.height);
    cairo_clip(cr);
    const TColor back = layout::kPanelColor;
    cairo_set_source_rgb(cr, RedOf(back) / 255.0, GreenOf(back) / 255.0, BlueOf(back) / 255.0);
    cairo_paint(cr);
    const FontSpec& font = layout_.panelFont;
    const Size text = TextPainter::Measure(font, panelText_);
    TextPainter::Draw(cr, font, panelText_, panel.x + (panel.width - text.width) / 2,
                      panel.y + (panel.height - text.height) / 2);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
}

}  // namespace mirvalo::x11
