#include "clock_surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "cairo/cairo_canvas.h"
#include "core/clock/layout.h"

namespace mirvalo::wayland {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

}  // namespace

ClockSurface::ClockSurface(wl_shm* shm)
    : WindowCompositor(std::make_unique<CairoCanvas>(0, 0),
                       {layout::kDesignClientWidth, layout::kDesignClientHeight}, layout::kDesignDpi),
      buffers_(shm) {}

void ClockSurface::SetClientSize(Size size, int dpi) {
  WindowCompositor::SetClientSize(size, dpi);
  covered_ = false;
  buffers_.Resize(size);
}

// The image's pixels copied, black beyond the image; the unused byte set
// as Cairo sets it: a compositor that reads the buffer back (weston's
// screenshots) takes it for opacity.
void ClockSurface::CopyImage(unsigned char* pixels, const Rect& part) {
  const PixelView image = Canvas().Pixels();
  const int stride = buffers_.Stride();
  const Rect inside = Intersect(part, Rect{0, 0, image.width, image.height});
  for (int y = part.y; y < part.y + part.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
    if (inside.Empty() || y < inside.y || y >= inside.y + inside.height) {
      std::fill(row + part.x, row + part.x + part.width, kBlack);
      continue;
    }
    std::fill(row + part.x, row + inside.x, kBlack);
    const std::uint32_t* from = image.Row(y) + inside.x;
    std::uint32_t* to = row + inside.x;
    for (int x = 0; x < inside.width; ++x) to[x] = from[x] | kBlack;
    std::fill(row + inside.x + inside.width, row + part.x + part.width, kBlack);
  }
}

// Cairo is set up on the buffer only when a piece has a part over the image.
void ClockSurface::Compose(unsigned char* pixels, const Rect& part, cairo_t*& cr) {
  for (const Piece& piece : Split(part)) {
    CopyImage(pixels, piece.rect);
    if (piece.kind != Piece::Kind::Overlaid) continue;
    if (cr == nullptr) {
      const Size client = ClientSize();
      cairo_surface_t* target = cairo_image_surface_create_for_data(
          pixels, CAIRO_FORMAT_RGB24, client.width, client.height, buffers_.Stride());
      cr = cairo_create(target);
      cairo_surface_destroy(target);
    }
    PaintOver(cr, piece.rect, 0, 0);
  }
}

void ClockSurface::SendAllTo(OutputSurface& surface) {
  covered_ = false;
  const Size client = ClientSize();
  Repaint({0, 0, client.width, client.height});
  Send(surface);
}

void ClockSurface::Send(OutputSurface& layer) {
  if (!layer.Configured() || layer.Closed()) return;
  if (buffers_.CurrentSize() != ClientSize()) {
    // Black, as the window stands where no picture could be made: the
    // output covered, and its keys the saver's.
    if (!covered_) {
      wl_buffer* black = buffers_.BlackPixel();
      covered_ = black != nullptr && layer.CommitCover(black);
    }
    return;
  }
  covered_ = false;
  const std::vector<Rect>& pending = Pending();
  if (pending.empty() || layer.FramePending()) return;
  ShmBuffers::Buffer* buffer = buffers_.Free();
  if (buffer == nullptr) return;
  cairo_t* cr = nullptr;
  for (const Rect& part : buffer->stale) Compose(buffer->data, part, cr);
  for (const Rect& part : pending) Compose(buffer->data, part, cr);
  if (cr != nullptr) {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    cairo_destroy(cr);
  }
  buffers_.Written(*buffer, pending);
  layer.Commit(buffer->buffer, pending);
  buffer->busy = true;
  ClearPending();
}

}  // namespace mirvalo::wayland
