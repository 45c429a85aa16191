/*
 * Works out where a window's parts lie and which of them a point falls on. For builds the
 * rectangles, At searches them from the top down, and Bounds gives one back whole, overlaps
 * included.
 */
#include "window_parts.h"

#include "window_layout.h"

namespace mirvalo {

WindowParts WindowParts::For(Size client, Size image, int pixelsPerInch, Size linkText) {
  // Label and panel come from the shared layout, so hits match the places given there for drawing.
  const WindowLayout layout = LayoutFor(client, pixelsPerInch);
  return WindowParts{Rect{0, 0, client.width, client.height},
                     Rect{0, 0, image.width, image.height}, layout.LinkRect(linkText),
                     layout.panel};
}

WindowPart WindowParts::At(int x, int y) const {
  if (!client.Contains(x, y)) return WindowPart::None;
  // The panel is a window of its own and lies above the label and the image.
  if (panel.Contains(x, y)) return WindowPart::Panel;
  // Must be tested before the image, whose rectangle can span the label.
  if (link.Contains(x, y)) return WindowPart::Link;
  if (image.Contains(x, y)) return WindowPart::Image;
  return WindowPart::Window;
}

Rect WindowParts::Bounds(WindowPart part) const {
  switch (part) {
    case WindowPart::Window:
      return client;
    case WindowPart::Image:
      return image;
    case WindowPart::Link:
      return link;
    case WindowPart::Panel:
      return panel;
    case WindowPart::None:
      break;
  }
  // None has no place, so it gets a default Rect.
  return {};
}

}  // namespace mirvalo
