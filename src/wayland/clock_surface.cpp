#include "clock_surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "cairo/cairo_canvas.h"
#include "core/clock/layout.h"
#include "core/draw/merged_rects.h"
#include "cairo/text_painter.h"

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
constexpr std::uint32_t kBlack = 0xFF000000u;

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
  covered_ = false;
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
  AddMerged(pending_, rect, Rect{0, 0, client_.width, client_.height});
}

// Parts of the window into one buffer: the image's pixels copied as they
// are (black beyond the image), and with Cairo, only where they meet a
// part, the label's letters over them, the panel and the hint on top.
class ClockSurface::Composer {
 public:
  Composer(ClockSurface& surface, unsigned char* pixels)
      : s_(surface), pixels_(pixels), image_(surface.canvas_->Pixels()) {}
  ~Composer() {
    if (cr_ == nullptr) return;
    cairo_destroy(cr_);
    cairo_surface_flush(target_);
    cairo_surface_destroy(target_);
  }
  Composer(const Composer&) = delete;
  Composer& operator=(const Composer&) = delete;

  void Compose(const Rect& part) {
    CopyImage(part);
    const Rect label = s_.LabelRect(), panel = s_.layout_.panel, hint = s_.HintRect();
    if (Intersect(label, part).Empty() && Intersect(panel, part).Empty() &&
        Intersect(hint, part).Empty())
      return;
    cairo_t* cr = Cairo();
    cairo_save(cr);
    cairo_rectangle(cr, part.x, part.y, part.width, part.height);
    cairo_clip(cr);
    if (!Intersect(label, part).Empty())
      TextPainter::Draw(cr, s_.layout_.linkFont, layout::kSponsorDomain, label.x, label.y);
    if (!Intersect(panel, part).Empty()) DrawPanel(cr, panel);
    if (!Intersect(hint, part).Empty()) DrawHint(cr, hint);
    cairo_restore(cr);
  }

 private:
  void CopyImage(const Rect& part) {
    const int stride = s_.buffers_.Stride();
    const Rect inside = Intersect(part, Rect{0, 0, image_.width, image_.height});
    for (int y = part.y; y < part.y + part.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(pixels_ + static_cast<std::ptrdiff_t>(y) * stride);
      if (inside.Empty() || y < inside.y || y >= inside.y + inside.height) {
        std::fill(row + part.x, row + part.x + part.width, kBlack);
        continue;
      }
      std::fill(row + part.x, row + inside.x, kBlack);
      // The unused byte set, as Cairo sets it: a compositor that reads
      // the buffer back (weston's screenshots) takes it for opacity.
      const std::uint32_t* from = image_.Row(y) + inside.x;
      std::uint32_t* to = row + inside.x;
      for (int x = 0; x < inside.width; ++x) to[x] = from[x] | 0xFF000000u;
      std::fill(row + inside.x + inside.width, row + part.x + part.width, kBlack);
    }
  }

  cairo_t* Cairo() {
    if (cr_ != nullptr) return cr_;
    target_ = cairo_image_surface_create_for_data(pixels_, CAIRO_FORMAT_RGB24, s_.client_.width,
                                                  s_.client_.height, s_.buffers_.Stride());
    cr_ = cairo_create(target_);
    return cr_;
  }

  // The panel is a box of its own with its text centred on one line.
  void DrawPanel(cairo_t* cr, const Rect& panel) {
    cairo_save(cr);
    cairo_rectangle(cr, panel.x, panel.y, panel.width, panel.height);
    cairo_clip(cr);
    SetSourceColour(cr, layout::kPanelColor);
    cairo_paint(cr);
    const FontSpec& font = s_.layout_.panelFont;
    const Size text = TextPainter::Measure(font, s_.panelText_);
    TextPainter::Draw(cr, font, s_.panelText_, panel.x + (panel.width - text.width) / 2,
                      panel.y + (panel.height - text.height) / 2);
    cairo_restore(cr);
  }

  void DrawHint(cairo_t* cr, const Rect& hint) {
    const int scale = std::max(1, s_.dpi_ / 96);
    cairo_rectangle(cr, hint.x, hint.y, hint.width, hint.height);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_rectangle(cr, hint.x + scale, hint.y + scale, hint.width - 2 * scale,
                    hint.height - 2 * scale);
    cairo_set_source_rgb(cr, kHintBack[0], kHintBack[1], kHintBack[2]);
    cairo_fill(cr);
    TextPainter::Draw(cr, Scaled(kHintFont, s_.dpi_), *s_.hintText_,
                      hint.x + (1 + kHintPaddingX) * scale, hint.y + (1 + kHintPaddingY) * scale);
  }

  ClockSurface& s_;
  unsigned char* pixels_;
  PixelView image_;
  cairo_surface_t* target_ = nullptr;
  cairo_t* cr_ = nullptr;
};

void ClockSurface::AddChanged(const std::vector<Rect>& changed) {
  for (const Rect& rect : changed) AddPending(rect);
}

void ClockSurface::SendAllTo(OutputSurface& surface) {
  covered_ = false;
  AddPending({0, 0, client_.width, client_.height});
  Send(surface);
}

void ClockSurface::Send(OutputSurface& layer) {
  if (!layer.Configured() || layer.Closed()) return;
  if (buffers_.CurrentSize() != client_) {
    // Black, as the window stands where no picture could be made: the
    // output covered, and its keys the saver's.
    if (!covered_) {
      wl_buffer* black = buffers_.BlackPixel();
      covered_ = black != nullptr && layer.CommitCover(black);
    }
    return;
  }
  covered_ = false;
  if (pending_.empty() || layer.FramePending()) return;
  ShmBuffers::Buffer* buffer = buffers_.Free();
  if (buffer == nullptr) return;
  Composer composer(*this, buffer->data);
  for (const Rect& part : buffer->stale) composer.Compose(part);
  for (const Rect& part : pending_) composer.Compose(part);
  buffers_.Written(*buffer, pending_);
  layer.Commit(buffer->buffer, pending_);
  buffer->busy = true;
  pending_.clear();
}

}  // namespace mirvalo::wayland
