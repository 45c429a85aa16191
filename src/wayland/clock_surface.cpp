#include "clock_surface.h"

#include <cairo.h>

#include <memory>

#include "cairo/cairo_canvas.h"
#include "core/clock/layout.h"
#include "core/draw/merged_rects.h"

namespace mirvalo::wayland {
namespace {

// A compositor redraws each rectangle of damage in a pass of its own over
// every surface there: on sway, six larger rectangles cost it less than a
// dozen tighter ones (measured), though more pixels go over.
constexpr std::size_t kDamageRects = 6;

}  // namespace

ClockSurface::ClockSurface(wl_shm* shm)
    : ImageBuffers(shm),
      WindowCompositor(std::make_unique<CairoCanvas>(buffers),
                       {layout::kDesignClientWidth, layout::kDesignClientHeight}, layout::kDesignDpi) {}

ClockSurface::~ClockSurface() = default;

void ClockSurface::SetClientSize(Size size, int dpi) {
  WindowCompositor::SetClientSize(size, dpi);
  covered_ = false;
  sent_.fill(std::nullopt);
}

void ClockSurface::HideParts() {
  if (!parts_) return;
  for (std::size_t i = 0; i < PartSurfaces::kMost; ++i) parts_->Show(i, {}, 1, {});
  sent_.fill(std::nullopt);
}

void ClockSurface::SendParts(OutputSurface& surface) {
  const SurfaceGlobals& globals = surface.Globals();
  if (globals.subcompositor == nullptr) return;
  if (!parts_ || parts_->Window() != surface.Surface()) {
    parts_ = std::make_unique<PartSurfaces>(globals.compositor, globals.subcompositor, buffers.Shm(),
                                            surface.Surface());
    sent_.fill(std::nullopt);
  }
  parts_->Settle();
  for (std::size_t i = 0; i < std::size(kParts); ++i) {
    const Part part = kParts[i];
    PartLook look = Look(part);
    if (sent_[i] == look) continue;
    parts_->Show(i, look.rect, surface.Scale(), [&](cairo_t* cr, int left, int top) {
      cairo_rectangle(cr, look.rect.x - left, look.rect.y - top, look.rect.width, look.rect.height);
      cairo_clip(cr);
      PaintPart(part, cr, left, top);
    });
    sent_[i] = std::move(look);
  }
}

void ClockSurface::SendAllTo(OutputSurface& surface) {
  covered_ = false;
  const Size client = ClientSize();
  Repaint({0, 0, client.width, client.height});
  Send(surface);
}

void ClockSurface::Send(OutputSurface& surface) {
  if (!surface.Configured() || surface.Closed()) return;
  if (buffers.CurrentSize() != ClientSize()) {
    // Black, as the window stands where no picture could be made: the
    // output covered, and its keys the saver's.
    if (!covered_) {
      wl_buffer* black = buffers.BlackPixel();
      HideParts();
      covered_ = black != nullptr && surface.CommitCover(black);
    }
    return;
  }
  if (covered_) {
    // The picture back where black stood.
    covered_ = false;
    const Size client = ClientSize();
    Repaint({0, 0, client.width, client.height});
  }
  const std::vector<Rect>& pending = Pending();
  if (pending.empty() || surface.FramePending()) return;
  SendParts(surface);
  surface.Commit(buffers.Current(), MergeRects(pending, kDamageRects));
  // The other buffer is brought up to date with exactly what changed.
  buffers.Committed(pending);
  ClearPending();
}

}  // namespace mirvalo::wayland
