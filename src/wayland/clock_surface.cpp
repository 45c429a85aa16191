#include "clock_surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "cairo_canvas.h"
#include "layout.h"
#include "text_painter.h"

namespace mirvalo::wayland {
namespace {

using x11::TextPainter;

// The usual hint of a desktop: a plain sans of about 9 points, black on
// pale yellow in a black frame, below the pointer's hot spot.
const FontSpec kHintFont{"Tahoma", 12, false, clBlack};
constexpr int kHintPaddingX = 3;
constexpr int kHintPaddingY = 1;
constexpr int kHintBelowPointer = 20;
constexpr double kHintBack[3] = {1.0, 1.0, 225 / 255.0};

FontSpec Scaled(FontSpec font, int dpi) {
  font.heightPx = font.heightPx * dpi / 96;
  return font;
}

}  // namespace

ClockSurface::ClockSurface(wl_shm* shm)
    : client_{layout::kDesignClientWidth, layout::kDesignClientHeight},
      canvas_(std::make_unique<CairoCanvas>(0, 0)),
      panelText_(layout::kPanelDesignText),
      buffers_(shm) {
  Relayout();
}

ClockSurface::~ClockSurface() = default;

PictureCanvas& ClockSurface::Picture() { return *canvas_; }

Size ClockSurface::LinkTextSize() const {
  const Rect label = LabelRect();
  return {label.width, label.height};
}

void ClockSurface::SetClientSize(Size size, int dpi) {
  client_ = size;
  dpi_ = dpi;
  Relayout();
  pending_.clear();
  AddPending({0, 0, size.width, size.height});
  buffers_.Resize(size);
}

void ClockSurface::SetPictureSize(Size size) {
  if (size != Size{canvas_->Width(), canvas_->Height()}) AddPending({0, 0, client_.width, client_.height});
  canvas_->Resize(size.width, size.height);
}

void ClockSurface::SetPanelText(const std::string& text) {
  if (text == panelText_) return;
  panelText_ = text;
  AddPending(layout_.panel);
}

void ClockSurface::SetHint(std::optional<std::string> text, int x, int y) {
  AddPending(HintRect());
  hintText_ = std::move(text);
  if (hintText_) {
    const FontSpec font = Scaled(kHintFont, dpi_);
    const Size measured = TextPainter::Measure(font, *hintText_);
    const int scale = std::max(1, dpi_ / 96);
    hintSize_ = {measured.width + 2 * (kHintPaddingX + 1) * scale,
                 measured.height + 2 * (kHintPaddingY + 1) * scale};
    // Kept inside the window: the link sits at the top-left, so only the
    // right and bottom edges can cut it off.
    hintX_ = std::max(0, std::min(x, client_.width - hintSize_.width));
    hintY_ = std::max(0, std::min(y + kHintBelowPointer * scale, client_.height - hintSize_.height));
  }
  AddPending(HintRect());
}

Rect ClockSurface::HintRect() const {
  if (!hintText_) return {};
  return {hintX_, hintY_, hintSize_.width, hintSize_.height};
}

void ClockSurface::Relayout() {
  layout_ = LayoutFor(client_, dpi_);
  labelSize_ = TextPainter::Measure(layout_.linkFont, layout::kSponsorDomain);
}

void ClockSurface::AddPending(const Rect& rect) {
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

void ClockSurface::AddChanged(const std::vector<Rect>& changed) {
  for (const Rect& rect : changed) AddPending(rect);
}

void ClockSurface::Send(LayerSurface& layer) {
  if (pending_.empty() || !layer.Configured() || layer.Closed() || layer.FramePending()) return;
  if (buffers_.CurrentSize() != client_) return;
  ShmBuffers::Buffer* buffer = buffers_.Free();
  if (buffer == nullptr) return;
  for (const Rect& part : buffer->stale) Compose(buffer->data, part);
  for (const Rect& part : pending_) Compose(buffer->data, part);
  buffers_.Written(*buffer, pending_);
  layer.Commit(buffer->buffer, pending_);
  buffer->busy = true;
  pending_.clear();
}

// One part of the window into a buffer: the image (black beyond it), the
// label's letters over it, the panel, the hint on top.
void ClockSurface::Compose(unsigned char* pixels, const Rect& part) {
  if (part.Empty()) return;
  cairo_surface_t* target = cairo_image_surface_create_for_data(
      pixels, CAIRO_FORMAT_RGB24, client_.width, client_.height, buffers_.Stride());
  cairo_t* cr = cairo_create(target);
  cairo_rectangle(cr, part.x, part.y, part.width, part.height);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  if (canvas_->Width() > 0 && canvas_->Height() > 0) {
    cairo_set_source_surface(cr, canvas_->CairoSurface(), 0, 0);
    cairo_rectangle(cr, 0, 0, canvas_->Width(), canvas_->Height());
    cairo_fill(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const Rect label = LabelRect();
  if (!Intersect(label, part).Empty())
    TextPainter::Draw(cr, layout_.linkFont, layout::kSponsorDomain, label.x, label.y);
  const Rect panel = layout_.panel;
  if (!Intersect(panel, part).Empty()) {
    cairo_rectangle(cr, panel.x, panel.y, panel.width, panel.height);
    SetSourceColour(cr, layout::kPanelColor);
    cairo_fill(cr);
    const Size text = TextPainter::Measure(layout_.panelFont, panelText_);
    cairo_save(cr);
    cairo_rectangle(cr, panel.x, panel.y, panel.width, panel.height);
    cairo_clip(cr);
    TextPainter::Draw(cr, layout_.panelFont, panelText_, panel.x + (panel.width - text.width) / 2,
                      panel.y + (panel.height - text.height) / 2);
    cairo_restore(cr);
  }
  const Rect hint = HintRect();
  if (!Intersect(hint, part).Empty()) {
    const int scale = std::max(1, dpi_ / 96);
    cairo_rectangle(cr, hint.x, hint.y, hint.width, hint.height);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_rectangle(cr, hint.x + scale, hint.y + scale, hint.width - 2 * scale,
                    hint.height - 2 * scale);
    cairo_set_source_rgb(cr, kHintBack[0], kHintBack[1], kHintBack[2]);
    cairo_fill(cr);
    TextPainter::Draw(cr, Scaled(kHintFont, dpi_), *hintText_,
                      hint.x + (1 + kHintPaddingX) * scale, hint.y + (1 + kHintPaddingY) * scale);
  }
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
}

}  // namespace mirvalo::wayland
