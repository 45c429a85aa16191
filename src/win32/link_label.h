#pragma once
#include <windows.h>

#include <string>

#include "core/window/window_layout.h"

namespace mirvalo::win32 {

// The sponsor link: one line of bold text without a background, painted
// over the clock image. It is no window of its own: the core's window
// model, which knows its place from the window's layout, decides what a
// press or the pointer over it means; the saver window only paints it.
class LinkLabel {
 public:
  LinkLabel();
  ~LinkLabel();
  LinkLabel(const LinkLabel&) = delete;
  LinkLabel& operator=(const LinkLabel&) = delete;

  // Font and position from the window's layout; the label sizes itself
  // to its text.
  void Layout(const WindowLayout& layout);
  const RECT& Bounds() const { return bounds_; }
  void Paint(HDC dc) const;

 private:
  std::wstring text_;
  HFONT font_ = nullptr;
  RECT bounds_{0, 0, 0, 0};
};

}  // namespace mirvalo::win32
