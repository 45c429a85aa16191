/*
 * Creates the four cursors once and frees them with the object, so the display must stay open for
 * longer than this object lives. Get() hands out cursors that still belong to it.
 */
#include "pointer_shapes.h"


namespace mirvalo::x11 {

PointerShapes::PointerShapes(Display* display) : display_(display) {
  static const char kNoBits[1] = {0};
  const Window root = DefaultRootWindow(display);
  const Pixmap empty = XCreateBitmapFromData(display, root, kNoBits, 1, 1);
  XColor black{};
  // The same empty bitmap serves as shape and mask; a mask of zeros shows no pixel, so the colour
  // does not matter.
  blank_ = XCreatePixmapCursor(display, empty, empty, &black, &black, 0, 0);
  // The server lets the bitmap go as soon as the cursor is made from it.
  XFreePixmap(display, empty);
  cross_ = XCreateFontCursor(display, XC_crosshair);
  hand_ = XCreateFontCursor(display, XC_hand2);
  arrow_ = XCreateFontCursor(display, XC_left_ptr);
}

PointerShapes::~PointerShapes() {
  for (Cursor c : {blank_, cross_, hand_, arrow_}) XFreeCursor(display_, c);
}

Cursor PointerShapes::Get(PointerShape shape) const {
  switch (shape) {
    case PointerShape::None:
      return blank_;
    case PointerShape::Cross:
      return cross_;
    case PointerShape::HandPoint:
      return hand_;
    case PointerShape::Arrow:
      return arrow_;
  }
  return arrow_;
}

}  // namespace mirvalo::x11
