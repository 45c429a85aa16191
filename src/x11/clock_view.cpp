/*
 * Brings the window up to date from the canvas's image. Present() adds the changed rectangles to
 * those already pending and splits each into pieces; Send() then copies a piece from the image,
 * clears it, or composes it in a temporary picture.
 */
#include "clock_view.h"

#include <memory>

#include "cairo/cairo_canvas.h"
#include "linux/standard_error.h"

namespace mirvalo::x11 {

ClockView::ClockView(Display* display, Drawable window, Visual* visual, int depth,
                     Size clientSize, int dpi)
    : SharedImage(display, window, visual, depth),
      WindowCompositor(std::make_unique<CairoCanvas>(frame), clientSize, dpi) {}

void ClockView::ReportError(std::string_view message) noexcept { posix::ReportOnStandardError(message); }

void ClockView::Present(const std::vector<Rect>& changed) {
  AddChanged(changed);
  for (const Rect& part : Pending())
    for (const Piece& piece : Split(part)) Send(piece);
  ClearPending();
  // The canvas may draw into the shared image again only once the server
  // has read it.
  frame.Finish();
}

void ClockView::Send(const Piece& piece) {
  switch (piece.kind) {
    case Piece::Kind::Image:
      frame.Put(piece.rect);
      return;
    case Piece::Kind::Beyond:
      // The window's own black background.
      frame.Clear(piece.rect);
      return;
    case Piece::Kind::Overlaid:
      break;
  }
  // The picture is only as large as the piece, so Paint() is also given the piece's corner, which
  // lies at 0,0 in the picture.
  const Rect& r = piece.rect;
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, r.width, r.height);
  // Cairo returns a surface in an error state, not null, when creation fails, so the destroy below
  // is right either way.
  if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
    cairo_t* cr = cairo_create(picture);
    Paint(cr, r, r.x, r.y);
    cairo_destroy(cr);
    frame.PutPicture(picture, r.x, r.y);
  }
  cairo_surface_destroy(picture);
}

}  // namespace mirvalo::x11
