#include "saver_window_win32.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <stdexcept>

#include "dpi.h"
#include "error_report.h"
#include "font_charsets.h"
#include "layout.h"
#include "pointer_shapes.h"
#include "wide_text.h"

namespace mirvalo::win32 {

namespace {

constexpr wchar_t kClassName[] = L"MirvaloSaverWindow";
constexpr UINT_PTR kTimerId = 1;
constexpr UINT_PTR kLinkToolId = 1;

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

void SaverWindowWin32::Register(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = RoutedProcedure<SaverWindowWin32>;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, L"MAINICON");
  // The pointer is chosen per part of the window on every WM_SETCURSOR.
  wc.hCursor = nullptr;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kClassName;
  if (!RegisterClassExW(&wc)) throw std::runtime_error("Cannot register the saver window.");
  DatePanel::Register(instance);
}

SaverWindowWin32::SaverWindowWin32(HINSTANCE instance, SaverEnvironment& environment,
                                   SaverShared& shared)
    : environment_(environment),
      canvas_(static_cast<BYTE>(charsets::kEastEurope)),
      imageSize_{layout::kImageDesignWidth, layout::kImageDesignHeight},
      saver_(*this, environment, shared) {
  hwnd_ = CreateWindowExW(WS_EX_TOPMOST, kClassName, Widen(layout::kWindowCaption).c_str(),
                          WS_POPUP | WS_CLIPCHILDREN, 0, 0, layout::kDesignClientWidth,
                          layout::kDesignClientHeight, nullptr, nullptr, instance, this);
  if (!hwnd_) throw std::runtime_error("Cannot create a saver window.");
  try {
    dpi_ = WindowDpi(hwnd_);
    if (dpi_ != layout::kDesignDpi) {
      imageSize_ = Size{layout::Scaled(layout::kImageDesignWidth, dpi_),
                        layout::Scaled(layout::kImageDesignHeight, dpi_)};
      SetWindowPos(hwnd_, nullptr, 0, 0, layout::Scaled(layout::kDesignClientWidth, dpi_),
                   layout::Scaled(layout::kDesignClientHeight, dpi_),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    panel_ = std::make_unique<DatePanel>(hwnd_, instance,
                                         [this] { Dispatch([this] { saver_.datepanClick(); }); });

    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                               instance, nullptr);
    if (tooltip_) {
      std::wstring hint = Widen(layout::kLinkHint);
      TOOLINFOW tool{};
      tool.cbSize = TTTOOLINFOW_V2_SIZE;
      tool.uFlags = TTF_SUBCLASS;
      tool.hwnd = hwnd_;
      tool.uId = kLinkToolId;
      tool.rect = link_.Bounds();
      tool.lpszText = hint.data();
      SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    LayoutChildren();
    // Enabled from creation; its ticks come once the message loop runs.
    SetTimer(hwnd_, kTimerId, layout::kTimerIntervalMs, nullptr);
  } catch (...) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    panel_.reset();
    if (tooltip_) DestroyWindow(tooltip_);
    DestroyWindow(hwnd_);
    throw;
  }
}

SaverWindowWin32::~SaverWindowWin32() {
  KillTimer(hwnd_, kTimerId);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  if (tooltip_) DestroyWindow(tooltip_);
  panel_.reset();
  DestroyWindow(hwnd_);
}

void SaverWindowWin32::Show() {
  live_ = true;
  resizedTo_ = ClientSize();
  saver_.FormResize();
  RepaintDamage();
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  saver_.FormShow();
}

void SaverWindowWin32::MoveTo(int left, int top) {
  SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SaverWindowWin32::Maximize() {
  ShowWindow(hwnd_, SW_MAXIMIZE);
  // Left to itself, a popup may be maximised to the work area, or not
  // resized at all where no window manager does it: the saver must cover
  // the monitor's full rectangle.
  FitToMonitor();
}

void SaverWindowWin32::FitToMonitor() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &info)) return;
  RECT now{};
  GetWindowRect(hwnd_, &now);
  if (EqualRect(&now, &info.rcMonitor)) return;
  const RECT& m = info.rcMonitor;
  SetWindowPos(hwnd_, nullptr, m.left, m.top, m.right - m.left, m.bottom - m.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

Size SaverWindowWin32::ClientSize() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  return Size{client.right - client.left, client.bottom - client.top};
}

void SaverWindowWin32::SetImageSize(Size size) {
  imageSize_ = size;
  canvas_.Resize(size.width, size.height);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// The tick asks for the same shape again and again: only a change is
// worth the window-system calls of a refresh.
void SaverWindowWin32::SetImagePointer(PointerShape shape) {
  if (imagePointer_ == shape) return;
  imagePointer_ = shape;
  RefreshPointer();
}

void SaverWindowWin32::SetWindowPointer(PointerShape shape) {
  if (windowPointer_ == shape) return;
  windowPointer_ = shape;
  RefreshPointer();
}

void SaverWindowWin32::SetPanelText(const std::string& text) { panel_->SetText(Widen(text)); }

void SaverWindowWin32::BringToFront() {
  SetForegroundWindow(hwnd_);
  BringWindowToTop(hwnd_);
}

void SaverWindowWin32::OpenAddress(std::string_view address) {
  ShellExecuteW(hwnd_, L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

template <typename Handler>
void SaverWindowWin32::Dispatch(Handler&& handler) {
  if (!live_) return;
  HandlerErrors().Run(hwnd_, std::forward<Handler>(handler));
  RepaintDamage();
}

// Only pixels that differ from what the window shows are repainted, as
// one region: one request to the window system however many parts.
void SaverWindowWin32::RepaintDamage() {
  const std::vector<Rect> changed = changes_.TakeChanges(canvas_.Damage(), canvas_.Pixels());
  if (changed.empty()) return;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (!region) {
    InvalidateRect(hwnd_, nullptr, FALSE);
    return;
  }
  for (const Rect& r : changed) {
    if (HRGN part = CreateRectRgn(r.x, r.y, r.x + r.width, r.y + r.height)) {
      CombineRgn(region, region, part, RGN_OR);
      DeleteObject(part);
    } else {
      const RECT whole{r.x, r.y, r.x + r.width, r.y + r.height};
      InvalidateRect(hwnd_, &whole, FALSE);
    }
  }
  InvalidateRgn(hwnd_, region, FALSE);
  DeleteObject(region);
}

SaverWindowWin32::Part SaverWindowWin32::PartAt(POINT p) const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (!PtInRect(&client, p)) return Part::None;
  // The label lies above the image.
  if (link_.Contains(p)) return Part::Link;
  const RECT image{0, 0, imageSize_.width, imageSize_.height};
  return PtInRect(&image, p) ? Part::Image : Part::Form;
}

PointerShape SaverWindowWin32::ShapeAt(POINT p) const {
  switch (PartAt(p)) {
    case Part::Link:
      return PointerShape::HandPoint;
    case Part::Image:
      return imagePointer_.value_or(windowPointer_);
    default:
      return windowPointer_;
  }
}

// A new shape shows at once when the pointer is over this window, not
// only at the pointer's next move.
void SaverWindowWin32::RefreshPointer() {
  POINT p{};
  if (!GetCursorPos(&p) || WindowFromPoint(p) != hwnd_) return;
  ScreenToClient(hwnd_, &p);
  SetCursor(CursorFor(ShapeAt(p)));
}

void SaverWindowWin32::LayoutChildren() {
  if (!panel_) return;
  const WindowLayout layout = LayoutFor(ClientSize(), dpi_);
  link_.Layout(layout);
  panel_->Layout(layout);
  if (tooltip_) {
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = hwnd_;
    tool.uId = kLinkToolId;
    tool.rect = link_.Bounds();
    SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void SaverWindowWin32::ResizeIfChanged() {
  const Size now = ClientSize();
  if (resizedTo_ == now) return;
  resizedTo_ = now;
  Dispatch([this] { saver_.FormResize(); });
}

void SaverWindowWin32::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  const RECT image{0, 0, imageSize_.width, imageSize_.height};
  RECT shown{};
  if (IntersectRect(&shown, &ps.rcPaint, &image)) {
    BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
           canvas_.Dc(), shown.left, shown.top, SRCCOPY);
  }
  // Beside a smaller image the window's own black shows.
  if (!EqualRect(&shown, &ps.rcPaint)) {
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, image.left, image.top, image.right, image.bottom);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RestoreDC(dc, saved);
  }
  // Glyphs may reach a little past the label's bounds.
  RECT link{}, linkBounds = link_.Bounds();
  InflateRect(&linkBounds, 2, 2);
  if (IntersectRect(&link, &ps.rcPaint, &linkBounds)) link_.Paint(dc);
  EndPaint(hwnd_, &ps);
}

void SaverWindowWin32::OnButtonDown(UINT message, POINT p) {
  const Part part = PartAt(p);
  if (message == WM_LBUTTONDOWN) {
    // A click is a press and a release on the same part.
    pressed_ = part;
    SetCapture(hwnd_);
  }
  if (part == Part::Image) Dispatch([this] { saver_.imaHodinyMouseDown(); });
}

void SaverWindowWin32::OnLeftButtonUp(POINT p) {
  const Part pressed = pressed_;
  pressed_ = Part::None;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (pressed == Part::None || PartAt(p) != pressed) return;
  switch (pressed) {
    case Part::Form:
      Dispatch([this] { saver_.FormClick(); });
      break;
    case Part::Image:
      Dispatch([this] { saver_.imaHodinyClick(); });
      break;
    case Part::Link:
      Dispatch([this] { saver_.tirvolabClick(); });
      break;
    case Part::None:
      break;
  }
}

LRESULT SaverWindowWin32::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam != kTimerId) break;
      Dispatch([this] { saver_.casovacTimer(); });
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_SIZE:
      HandlerErrors().Run(hwnd_, [this] { LayoutChildren(); });
      if (live_) ResizeIfChanged();
      return 0;
    case WM_MOUSEMOVE: {
      // While a button is held the part that took the press keeps the pointer.
      const POINT p = PointOf(lParam);
      const Part part = pressed_ != Part::None ? pressed_ : PartAt(p);
      if (part == Part::Image) Dispatch([this, p] { saver_.imaHodinyMouseMove(p.x, p.y); });
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      OnButtonDown(message, PointOf(lParam));
      return 0;
    case WM_XBUTTONDOWN:
      OnButtonDown(message, PointOf(lParam));
      return TRUE;
    case WM_LBUTTONUP:
      OnLeftButtonUp(PointOf(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd_) pressed_ = Part::None;
      return 0;
    case WM_MOUSEWHEEL: {
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      Dispatch([this, delta] { wheel_.Add(delta, saver_); });
      return 0;
    }
    case WM_CHAR: {
      const char key = wParam < 0x100 ? static_cast<char>(wParam) : '?';
      Dispatch([this, key] { saver_.FormKeyPress(key); });
      return 0;
    }
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT) {
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(hwnd_, &p);
        SetCursor(CursorFor(ShapeAt(p)));
        return TRUE;
      }
      break;
    case WM_CLOSE:
      if (main_) {
        environment_.Terminate();
      } else {
        ShowWindow(hwnd_, SW_HIDE);
      }
      return 0;
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wParam);
      HandlerErrors().Run(hwnd_, [this] { LayoutChildren(); });
      if (IsZoomed(hwnd_)) {
        FitToMonitor();
      } else {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace mirvalo::win32
