/*
 * Runs the saver's own top-level window. X events go in through HandleEvent() and become calls on
 * the window model, while the shell methods carry out requests for the pointer, the hint, the
 * focus and the placement. The window's rectangle is remembered in placement_, which Place()
 * updates itself instead of reading it back from the server; the hint's position and Maximize()
 * rely on it.
 */
#include "saver_window_x11.h"

#include "core/clock/layout.h"
#include "linux/open_address.h"
#include "linux/standard_error.h"

namespace mirvalo::x11 {
namespace {

// The core X protocol has no wheel events: a turn arrives as a press and release of button 4 or 5.
constexpr unsigned kWheelAway = Button4;
constexpr unsigned kWheelToward = Button5;
// Buttons 6 and 7 are a wheel tilted sideways: no press, no click.
constexpr unsigned kWheelLeft = 6;
constexpr unsigned kWheelRight = 7;
// The model gets 120 for a notch away and -120 for one toward the user.
constexpr int kUnitsPerNotch = 120;

MouseButton ButtonOf(unsigned button) {
  switch (button) {
    case Button1:
      return MouseButton::Left;
    case Button2:
      return MouseButton::Middle;
    case Button3:
      return MouseButton::Right;
    default:
      return MouseButton::Other;
  }
}

// Creates the window unmapped, at 0,0 and in the design size scaled to the dpi. Being
// override-redirect, it is left alone by the window manager, so placing, raising and focusing it
// fall to SaverXWindow.
Window CreateTopWindow(Display* display, int dpi) {
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(display, screen);
  attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                          PointerMotionMask | LeaveWindowMask | StructureNotifyMask;
  const unsigned width = static_cast<unsigned>(layout::Scaled(layout::kDesignClientWidth, dpi));
  const unsigned height = static_cast<unsigned>(layout::Scaled(layout::kDesignClientHeight, dpi));
  const Window window = XCreateWindow(
      display, RootWindow(display, screen), 0, 0, width, height, 0, CopyFromParent, InputOutput,
      CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
  const std::string caption(layout::kWindowCaption);
  XStoreName(display, window, caption.c_str());
  // The caption is set a second time as UTF-8, for window managers and tools that read the newer
  // property.
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, netName, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(caption.data()),
                  static_cast<int>(caption.size()));
  // XClassHint has non-const members, but XSetClassHint only reads them, so the casts do no harm
  // to the literals.
  XClassHint classHint{const_cast<char*>("mirvalo"), const_cast<char*>("Mirvalo")};
  XSetClassHint(display, window, &classHint);
  return window;
}

}  // namespace

// Delegates so that the window exists before the ClockView base, which needs its handle, is
// constructed.
SaverXWindow::SaverXWindow(Display* display, const PointerShapes& pointers, int dpi,
                           const std::vector<Monitor>& monitors, WindowModel& model)
    : SaverXWindow(display, pointers, dpi, monitors, model, CreateTopWindow(display, dpi)) {}

// The size given to ClockView must equal the one CreateTopWindow() used, since placement_ starts
// from it as well.
SaverXWindow::SaverXWindow(Display* display, const PointerShapes& pointers, int dpi,
                           const std::vector<Monitor>& monitors, WindowModel& model, Window window)
    : ClockView(display, window, DefaultVisual(display, DefaultScreen(display)),
                DefaultDepth(display, DefaultScreen(display)),
                {layout::Scaled(layout::kDesignClientWidth, dpi),
                 layout::Scaled(layout::kDesignClientHeight, dpi)},
                dpi),
      display_(display),
      pointers_(pointers),
      monitors_(monitors),
      model_(model),
      window_(window),
      placement_{0, 0, ClientSize().width, ClientSize().height},
      hint_(display, dpi) {}

SaverXWindow::~SaverXWindow() { XDestroyWindow(display_, window_); }

bool SaverXWindow::Owns(Window window) const {
  // The hint has no window until it is first shown; without the test against kNone, that value
  // would count as owned.
  return window == window_ || (window != kNone && window == hint_.NativeWindow());
}

void SaverXWindow::ShowPointer(PointerShape shape) {
  XDefineCursor(display_, window_, pointers_.Get(shape));
}

void SaverXWindow::ShowHint(std::string_view text, int x, int y) {
  // The position comes relative to this window and the hint wants root coordinates. The window has
  // no border, so adding its corner is enough: x 100 in a window at left 1920 gives 2020.
  hint_.Show(text, placement_.left + x, placement_.top + y);
}

void SaverXWindow::HideHint() { hint_.Hide(); }

void SaverXWindow::BringToFront() {
  XRaiseWindow(display_, window_);
  // X refuses the focus to a window that is not viewable, so Show() has to come first.
  XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
}

bool SaverXWindow::OpenAddress(std::string_view address, std::string& reason) {
  return posix::OpenAddress(address, reason);
}

void SaverXWindow::Show() { XMapRaised(display_, window_); }

void SaverXWindow::MoveTo(int left, int top) {
  MonitorRect rect = placement_;
  rect.left = left;
  rect.top = top;
  Place(rect);
}

void SaverXWindow::Maximize() {
  // A negative index means no monitor was found, and the window then stays where it is.
  const int i = MostOverlapped(monitors_, placement_);
  if (i >= 0) Place(monitors_[static_cast<std::size_t>(i)].rect);
}

// Both MoveTo() and Maximize() end here, which keeps the server's window, placement_ and the
// model's idea of the size in step. The resize of the view is passed to the model as a callback,
// so the model runs it and not this method.
void SaverXWindow::Place(const MonitorRect& rect) {
  XMoveResizeWindow(display_, window_, rect.left, rect.top, static_cast<unsigned>(rect.width),
                    static_cast<unsigned>(rect.height));
  placement_ = rect;
  const Size size{rect.width, rect.height};
  model_.ClientSizeCame(size, PixelsPerInch(), [&] { SetClientSize(size); });
}

void SaverXWindow::OnButton(const XButtonEvent& event, bool down) {
  switch (event.button) {
    case kWheelAway:
      // Only the press counts; acting on the release too would double each notch.
      if (down) model_.Wheel(kUnitsPerNotch);
      return;
    case kWheelToward:
      if (down) model_.Wheel(-kUnitsPerNotch);
      return;
    case kWheelLeft:
    case kWheelRight:
      return;
    default:
      break;
  }
  if (down) {
    model_.ButtonDown(ButtonOf(event.button), event.x, event.y);
  } else {
    model_.ButtonUp(ButtonOf(event.button), event.x, event.y);
  }
}

void SaverXWindow::HandleEvent(const XEvent& event) {
  switch (event.type) {
    case Expose:
      if (event.xexpose.window == window_) {
        // The view notes which part to send again, and the model is told separately that a repaint
        // is due.
        Repaint({event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height});
        model_.Repaint();
      } else {
        hint_.Redraw(event.xexpose.window);
      }
      break;
    case KeyPress: {
      // Characters typed, as the keyboard layout gives them; keys that
      // type nothing give none.
      char text[32];
      // XLookupString wants a pointer to a non-const event, hence the copy.
      XKeyEvent key = event.xkey;
      const int n = XLookupString(&key, text, sizeof text, nullptr, nullptr);
      // The text has no closing null, so the count alone bounds the loop; a key bound to several
      // characters gives one call for each.
      for (int i = 0; i < n; ++i) model_.Key(text[i]);
      break;
    }
    case ButtonPress:
    case ButtonRelease:
      // Positions count from the event's own window, so those of another window would mislead the
      // model.
      if (event.xbutton.window == window_) OnButton(event.xbutton, event.type == ButtonPress);
      break;
    case MotionNotify:
      if (event.xmotion.window == window_) model_.PointerMoved(event.xmotion.x, event.xmotion.y);
      break;
    case LeaveNotify:
      if (event.xcrossing.window == window_) model_.PointerLeft();
      break;
    default:
      break;
  }
}

}  // namespace mirvalo::x11
