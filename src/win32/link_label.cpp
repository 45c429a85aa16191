/*
 * Measures one line of text and draws it on a device context the caller supplies. Layout makes the
 * font and stores the bounds measured with it; Paint uses both, so Layout must come first.
 */
#include "link_label.h"

#include <stdexcept>

#include "font_charsets.h"
#include "gdi_font.h"
#include "core/clock/layout.h"
#include "wide_text.h"

namespace mirvalo::win32 {

LinkLabel::LinkLabel() : text_(Widen(layout::kSponsorDomain)) {}

LinkLabel::~LinkLabel() {
  if (font_) DeleteObject(font_);
}

void LinkLabel::Layout(const WindowLayout& layout) {
  const FontSpec& linkFont = layout.linkFont;
  HFONT font = CreateGdiFont(linkFont, linkFont.heightPx, charsets::kEastEurope);
  // The old font is deleted only once its successor exists: a failure here leaves the label as it
  // was.
  if (!font) throw std::runtime_error("Cannot create the link's font.");
  if (font_) DeleteObject(font_);
  font_ = font;

  SIZE extent{};
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font_);
  GetTextExtentPoint32W(screen, text_.c_str(), static_cast<int>(text_.size()), &extent);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);

  const Rect r = layout.LinkRect({static_cast<int>(extent.cx), static_cast<int>(extent.cy)});
  // Right and bottom are exclusive: x 10 with width 50 gives right 60.
  bounds_ = RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

void LinkLabel::Paint(HDC dc) const {
  HGDIOBJ previous = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, layout::kLinkFont.color & 0xFFFFFF);
  ExtTextOutW(dc, bounds_.left, bounds_.top, 0, nullptr, text_.c_str(),
              static_cast<UINT>(text_.size()), nullptr);
  // Deselects the font, since a later Layout or the destructor deletes it.
  SelectObject(dc, previous);
}

}  // namespace mirvalo::win32
