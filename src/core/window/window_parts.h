#pragma once
#include "core/draw/rect.h"
#include "saver_shell.h"

namespace mirvalo {

// The parts of a saver window that take pointer input, from the bottom of
// the stacking order up: the window's own surface, the clock image, the
// link label, the date panel.
enum class WindowPart { None, Window, Image, Link, Panel };

// Where each part lies, in the window's client coordinates.
struct WindowParts {
  Rect client;
  Rect image;
  Rect link;
  Rect panel;

  // For a client area, the clock image's present size, the monitor's
  // resolution and the measured size of the link's text.
  static WindowParts For(Size client, Size image, int pixelsPerInch, Size linkText);

  // The topmost part at a position; None outside the client area.
  WindowPart At(int x, int y) const;
  // The part's own rectangle. The image's spans the label and the panel
  // below them, and the window's is the whole client area.
  Rect Bounds(WindowPart part) const;
};

}  // namespace mirvalo
