/*
 * Shows one line of text on black in a child window. Register must run before the first panel is
 * created, as creation finds the class by its name. Layout and SetText store the font and the text
 * and mark the window invalid; the drawing waits for WM_PAINT, where Paint uses what is stored
 * then.
 */
#include "date_panel.h"

#include <windowsx.h>

#include <stdexcept>

#include "font_charsets.h"
#include "gdi_font.h"
#include "core/clock/layout.h"
#include "wide_text.h"

namespace mirvalo::win32 {

namespace {
constexpr wchar_t kClassName[] = L"MirvaloDatePanel";
}

void DatePanel::Register(HINSTANCE instance) {
  // A second call for the same instance throws, because the class name is already taken.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = RoutedProcedure<DatePanel>;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kClassName;
  if (!RegisterClassExW(&wc)) throw std::runtime_error("Cannot register the date panel.");
}

DatePanel::DatePanel(HWND parent, HINSTANCE instance)
    : parent_(parent), text_(Widen(layout::kPanelDesignText)) {
  hwnd_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                          layout::kPanelDesignLeft, layout::kPanelDesignTop, layout::kPanelWidth,
                          layout::kPanelHeight, parent, nullptr, instance, this);
  if (!hwnd_) throw std::runtime_error("Cannot create the date panel.");
}

DatePanel::~DatePanel() {
  if (hwnd_) {
    // DestroyWindow still sends messages to the procedure, so the user data is zeroed before it.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (font_) DeleteObject(font_);
}

void DatePanel::Layout(const WindowLayout& layout) {
  const FontSpec& panelFont = layout.panelFont;
  // The old font is deleted only once the new one exists; if creation fails, the panel keeps the
  // old one.
  if (HFONT font = CreateGdiFont(panelFont, panelFont.heightPx, charsets::kDefault)) {
    if (font_) DeleteObject(font_);
    font_ = font;
  }
  const Rect& r = layout.panel;
  SetWindowPos(hwnd_, nullptr, r.x, r.y, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
  // A new font alone changes neither place nor size, so the repaint is asked for explicitly.
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void DatePanel::SetText(std::wstring text) {
  if (text == text_) return;
  text_ = std::move(text);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT DatePanel::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills the whole panel
    // The saver window's model decides what the pointer does over the
    // panel: its events go to the parent.
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    // The saver window sees every key before its children.
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      // Sent rather than posted, so the parent's own result can be returned.
      return SendMessageW(parent_, message, wParam, lParam);
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

void DatePanel::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client{};
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HGDIOBJ previous = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  // The mask clears the top byte, leaving the 24 colour bits.
  SetTextColor(dc, layout::kPanelFont.color & 0xFFFFFF);
  DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &client,
            DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  // GDI does not delete a font that is still selected, so font_ must leave the context before
  // Layout or the destructor deletes it.
  SelectObject(dc, previous);
  EndPaint(hwnd_, &ps);
}

}  // namespace mirvalo::win32
