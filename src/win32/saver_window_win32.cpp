#include "saver_window_win32.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "dpi.h"
#include "error_report.h"
#include "font_charsets.h"
#include "core/clock/layout.h"
#include "pointer_shapes.h"
#include "wide_text.h"

namespace mirvalo::win32 {

namespace {

constexpr wchar_t kClassName[] = L"MirvaloSaverWindow";
constexpr UINT_PTR kTimerId = 1;
// Brings a deadline that is not a tick: the link's hint's. The ticks come
// by the tick timer alone; this one is taken away whenever a tick is next.
constexpr UINT_PTR kDeadlineTimerId = 2;

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

void SaverWindowWin32::Register(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // A device context of its own, kept for the window's life: getting a
  // shared one for each tick's copy costs, under Wine, a font selection
  // that asks the X server about its settings.
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = RoutedProcedure<SaverWindowWin32>;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, L"MAINICON");
  // The window model chooses the pointer on every WM_SETCURSOR.
  wc.hCursor = nullptr;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kClassName;
  if (!RegisterClassExW(&wc)) throw std::runtime_error("Cannot register the saver window.");
  DatePanel::Register(instance);
}

SaverWindowWin32::SaverWindowWin32(HINSTANCE instance, HWND owner, ShellServices& services,
                                   WindowModel& model)
    : services_(services), model_(model), canvas_(static_cast<BYTE>(charsets::kEastEurope)) {
  hwnd_ = CreateWindowExW(WS_EX_TOPMOST, kClassName, Widen(layout::kWindowCaption).c_str(),
                          WS_POPUP | WS_CLIPCHILDREN, 0, 0, layout::kDesignClientWidth,
                          layout::kDesignClientHeight, owner, nullptr, instance, this);
  if (!hwnd_) throw std::runtime_error("Cannot create a saver window.");
  try {
    dpi_ = WindowDpi(hwnd_);
    if (dpi_ != layout::kDesignDpi) {
      SetWindowPos(hwnd_, nullptr, 0, 0, layout::Scaled(layout::kDesignClientWidth, dpi_),
                   layout::Scaled(layout::kDesignClientHeight, dpi_),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    panel_ = std::make_unique<DatePanel>(hwnd_, instance);

    hint_ = std::make_unique<HintWindow>(hwnd_, instance);
    LayoutChildren();
    // Enabled from creation, coming by itself at the tick interval: the
    // model runs each tick when it is due, and a steady tick costs no
    // request to set a timer.
    SetTimer(hwnd_, kTimerId, static_cast<UINT>(TickSchedule::kInterval), nullptr);
  } catch (...) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    hint_.reset();
    panel_.reset();
    DestroyWindow(hwnd_);
    throw;
  }
}

SaverWindowWin32::~SaverWindowWin32() {
  KillTimer(hwnd_, kTimerId);
  KillTimer(hwnd_, kDeadlineTimerId);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  hint_.reset();
  panel_.reset();
  DestroyWindow(hwnd_);
}

bool SaverWindowWin32::IsTick(const MSG& message) const {
  return message.hwnd == hwnd_ && message.message == WM_TIMER && message.wParam == kTimerId;
}

void SaverWindowWin32::Show() { ShowWindow(hwnd_, SW_SHOWNORMAL); }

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

void SaverWindowWin32::Place(const MonitorRect& rect) {
  SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.width, rect.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The model resizes the form only for a new size; the moved window
  // still needs its whole area painted where it now is.
  InvalidateRect(hwnd_, nullptr, FALSE);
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

void SaverWindowWin32::SetPictureSize(Size size) {
  canvas_.Resize(size.width, size.height);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void SaverWindowWin32::SetPanelText(const std::string& text) { panel_->SetText(Widen(text)); }

void SaverWindowWin32::BringToFront() {
  SetForegroundWindow(hwnd_);
  BringWindowToTop(hwnd_);
}

bool SaverWindowWin32::OpenAddress(std::string_view address, std::string& /*reason*/) {
  // ShellExecute's result is an error code when 32 or below.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(hwnd_, L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

void SaverWindowWin32::ShowPointer(PointerShape shape) {
  // A new shape shows at once when the pointer is over this window, not
  // only at the pointer's next move.
  if (PointerOverThisWindow()) SetCursor(CursorFor(shape));
}

bool SaverWindowWin32::PointerOverThisWindow() const {
  POINT p{};
  if (!GetCursorPos(&p)) return false;
  const HWND under = WindowFromPoint(p);
  return under == hwnd_ || (panel_ && under == panel_->Handle());
}

Size SaverWindowWin32::LinkTextSize() const {
  const RECT& r = link_.Bounds();
  return Size{r.right - r.left, r.bottom - r.top};
}

void SaverWindowWin32::ShowHint(std::string_view text, int x, int y) {
  POINT at{x, y + layout::kHintBelowPointer};
  ClientToScreen(hwnd_, &at);
  hint_->Show(text, at);
}

void SaverWindowWin32::HideHint() { hint_->Hide(); }

void SaverWindowWin32::ReportError(std::string_view message) noexcept {
  try {
    HandlerErrors().Report(hwnd_, std::string(message));
  } catch (...) {
    // Not even the text could be copied: there is nothing left to show.
  }
}

template <typename Delivery>
void SaverWindowWin32::Deliver(Delivery&& delivery) {
  delivery();
  ArmDeadlineTimer();
}

// Only pixels that differ from what the window shows are copied, straight
// to the window: going through an update region and WM_PAINT would cost
// several requests to the window system per tick.
void SaverWindowWin32::Present(const std::vector<Rect>& changed) {
  if (changed.empty()) return;
  // A hidden window has nothing on the screen to copy to; it paints its
  // whole picture when it is shown.
  if (!IsWindowVisible(hwnd_)) {
    InvalidateRect(hwnd_, nullptr, FALSE);
    return;
  }
  if (!ownDc_) ownDc_ = GetDC(hwnd_);
  if (!ownDc_) {
    InvalidateRect(hwnd_, nullptr, FALSE);
    return;
  }
  for (const Rect& r : changed) ShowArea(ownDc_, RECT{r.x, r.y, r.x + r.width, r.y + r.height});
}

void SaverWindowWin32::ShowArea(HDC dc, const RECT& area) {
  const RECT image{0, 0, canvas_.Width(), canvas_.Height()};
  RECT shown{};
  if (IntersectRect(&shown, &area, &image)) {
    BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
           canvas_.Dc(), shown.left, shown.top, SRCCOPY);
  }
  // Beside a smaller image the window's own black shows.
  if (!EqualRect(&shown, &area)) {
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, image.left, image.top, image.right, image.bottom);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RestoreDC(dc, saved);
  }
  // Glyphs may reach a little past the label's bounds; they are drawn
  // over the copied pixels only, never twice over the same ones.
  RECT link{}, linkBounds = link_.Bounds();
  InflateRect(&linkBounds, 2, 2);
  if (IntersectRect(&link, &area, &linkBounds)) {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    link_.Paint(dc);
    RestoreDC(dc, saved);
  }
}

void SaverWindowWin32::ArmDeadlineTimer() {
  const Tick deadline = model_.NextDeadline();
  if (deadline == model_.NextTick()) {
    // The tick timer brings it. Every tick comes here: a timer that is
    // not there costs no request.
    if (deadlineTimerArmed_) KillTimer(hwnd_, kDeadlineTimerId);
    deadlineTimerArmed_ = false;
    return;
  }
  const Tick wait = std::max<Tick>(deadline - services_.TickCount(), USER_TIMER_MINIMUM);
  SetTimer(hwnd_, kDeadlineTimerId, static_cast<UINT>(std::min<Tick>(wait, USER_TIMER_MAXIMUM)),
           nullptr);
  deadlineTimerArmed_ = true;
}

void SaverWindowWin32::LayoutChildren() {
  if (!panel_) return;
  const WindowLayout layout = LayoutFor(ClientSize(), dpi_);
  link_.Layout(layout);
  panel_->Layout(layout);
}

void SaverWindowWin32::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  ShowArea(dc, ps.rcPaint);
  EndPaint(hwnd_, &ps);
}

void SaverWindowWin32::OnButton(MouseButton button, bool down, WPARAM wParam, LPARAM lParam) {
  const POINT p = PointOf(lParam);
  // The window keeps the pointer while any button is held, so that the
  // release comes here wherever it happens.
  constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;
  if (down && GetCapture() != hwnd_) SetCapture(hwnd_);
  Deliver([&] {
    if (down) {
      model_.ButtonDown(button, p.x, p.y);
    } else {
      model_.ButtonUp(button, p.x, p.y);
    }
  });
  if (!down && (GET_KEYSTATE_WPARAM(wParam) & kAnyButton) == 0 && GetCapture() == hwnd_)
    ReleaseCapture();
}

void SaverWindowWin32::OnPointerMove(LPARAM lParam) {
  if (!trackingLeave_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
    trackingLeave_ = TrackMouseEvent(&track) != FALSE;
  }
  const POINT p = PointOf(lParam);
  Deliver([&] { model_.PointerMoved(p.x, p.y); });
}

LRESULT SaverWindowWin32::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kTimerId) {
        Deliver([this] { model_.TimerCame(services_.TickCount()); });
      } else if (wParam == kDeadlineTimerId) {
        KillTimer(hwnd_, kDeadlineTimerId);
        deadlineTimerArmed_ = false;
        Deliver([this] { model_.RunDue(services_.TickCount()); });
      } else {
        break;
      }
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_SIZE:
      RunHandler(*this, [this] { LayoutChildren(); });
      Deliver([this] { model_.SizeChanged(); });
      return 0;
    case WM_MOUSEMOVE:
      OnPointerMove(lParam);
      return 0;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      Deliver([this] { model_.PointerLeft(); });
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      OnButton(MouseButton::Left, message == WM_LBUTTONDOWN, wParam, lParam);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      OnButton(MouseButton::Right, message == WM_RBUTTONDOWN, wParam, lParam);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      OnButton(MouseButton::Middle, message == WM_MBUTTONDOWN, wParam, lParam);
      return 0;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
      OnButton(MouseButton::Other, message == WM_XBUTTONDOWN, wParam, lParam);
      return TRUE;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd_) model_.PressLost();
      return 0;
    case WM_MOUSEWHEEL: {
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      Deliver([&] { model_.Wheel(delta); });
      return 0;
    }
    case WM_CHAR: {
      const char key = wParam < 0x100 ? static_cast<char>(wParam) : '?';
      Deliver([&] { model_.Key(key); });
      return 0;
    }
    case WM_SETCURSOR: {
      const HWND over = reinterpret_cast<HWND>(wParam);
      if ((over == hwnd_ || (panel_ && over == panel_->Handle())) &&
          LOWORD(lParam) == HTCLIENT) {
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(hwnd_, &p);
        SetCursor(CursorFor(model_.PointerAt(p.x, p.y)));
        return TRUE;
      }
      break;
    }
    case WM_CLOSE:
      if (main_) {
        services_.Terminate();
      } else {
        ShowWindow(hwnd_, SW_HIDE);
      }
      return 0;
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wParam);
      RunHandler(*this, [this] { LayoutChildren(); });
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
