#include "saver_window_x11.h"


#include "layout.h"
#include "open_address.h"
#include "x_environment.h"

namespace mirvalo::x11 {
namespace {

// The usual hint font of a desktop: a plain sans at about 9 points.
const FontSpec kHintFont{"Tahoma", 12, false, clBlack};

constexpr unsigned kWheelAway = Button4;
constexpr unsigned kWheelToward = Button5;
// Buttons 6 and 7 are a wheel tilted sideways: no press, no click.
constexpr unsigned kWheelLeft = 6;
constexpr unsigned kWheelRight = 7;

Window CreateTopWindow(Display* display, int dpi) {
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(display, screen);
  attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                          PointerMotionMask | StructureNotifyMask;
  const unsigned width = static_cast<unsigned>(layout::Scaled(layout::kDesignClientWidth, dpi));
  const unsigned height = static_cast<unsigned>(layout::Scaled(layout::kDesignClientHeight, dpi));
  const Window window = XCreateWindow(
      display, RootWindow(display, screen), 0, 0, width, height, 0, CopyFromParent, InputOutput,
      CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
  const std::string caption(layout::kWindowCaption);
  XStoreName(display, window, caption.c_str());
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, netName, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(caption.data()),
                  static_cast<int>(caption.size()));
  XClassHint classHint{const_cast<char*>("mirvalo"), const_cast<char*>("Mirvalo")};
  XSetClassHint(display, window, &classHint);
  return window;
}

// An input-only window over a component: it gives the component its
// pointer shape and its own clicks, and keeps them from the image below.
Window CreateInputWindow(Display* display, Window parent, Cursor cursor, long events) {
  XSetWindowAttributes attributes{};
  attributes.cursor = cursor;
  attributes.event_mask = events;
  attributes.do_not_propagate_mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  return XCreateWindow(display, parent, 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
                       CWCursor | CWEventMask | CWDontPropagate, &attributes);
}

}  // namespace

SaverXWindow::SaverXWindow(Display* display, const PointerShapes& pointers, int dpi,
                           SaverEnvironment& environment, SaverShared& shared)
    : SaverXWindow(display, pointers, dpi, environment, shared, CreateTopWindow(display, dpi)) {}

SaverXWindow::SaverXWindow(Display* display, const PointerShapes& pointers, int dpi,
                           SaverEnvironment& environment, SaverShared& shared, Window window)
    : ClockView(display, window, DefaultVisual(display, DefaultScreen(display)),
                DefaultDepth(display, DefaultScreen(display)),
                {layout::Scaled(layout::kDesignClientWidth, dpi),
                 layout::Scaled(layout::kDesignClientHeight, dpi)},
                dpi),
      display_(display),
      pointers_(pointers),
      env_(environment),
      window_(window),
      label_(CreateInputWindow(display, window, pointers.Get(PointerShape::HandPoint),
                               ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                   EnterWindowMask | LeaveWindowMask)),
      panel_(CreateInputWindow(display, window, pointers.Get(PointerShape::Arrow),
                               ButtonPressMask | ButtonReleaseMask)),
      placement_{0, 0, ClientSize().width, ClientSize().height},
      handlers_(*this, environment, shared),
      tooltip_(display, std::string(layout::kLinkHint), kHintFont),
      windowPointer_(PointerShape::Cross),
      nextTick_(environment.TickCount() + layout::kTimerIntervalMs) {
  XDefineCursor(display_, window_, pointers_.Get(windowPointer_));
  shownPointer_ = windowPointer_;
  PlaceChildren();
  XMapSubwindows(display_, window_);
}

SaverXWindow::~SaverXWindow() { XDestroyWindow(display_, window_); }

bool SaverXWindow::Owns(Window window) const {
  return window == window_ || window == label_ || window == panel_ ||
         (window != kNone && window == tooltip_.NativeWindow());
}

void SaverXWindow::ShowPointer() {
  const PointerShape shape = imagePointer_.value_or(windowPointer_);
  if (shownPointer_ == shape) return;
  XDefineCursor(display_, window_, pointers_.Get(shape));
  shownPointer_ = shape;
}

void SaverXWindow::SetImagePointer(PointerShape shape) {
  imagePointer_ = shape;
  ShowPointer();
}

void SaverXWindow::SetWindowPointer(PointerShape shape) {
  windowPointer_ = shape;
  ShowPointer();
}

void SaverXWindow::BringToFront() {
  XRaiseWindow(display_, window_);
  XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
}

void SaverXWindow::OpenAddress(std::string_view address) { x11::OpenAddress(address); }

void SaverXWindow::PlaceChildren() {
  for (const auto& [child, rect] : {std::pair{label_, LabelRect()}, std::pair{panel_, PanelRect()}})
    XMoveResizeWindow(display_, child, rect.x, rect.y, static_cast<unsigned>(std::max(rect.width, 1)),
                      static_cast<unsigned>(std::max(rect.height, 1)));
}

void SaverXWindow::Show() {
  XMapRaised(display_, window_);
  handlers_.FormResize();
  handlers_.FormShow();
  Present();
}

void SaverXWindow::Place(const MonitorRect& rect, bool always) {
  const Size before = ClientSize();
  const Size after{rect.width, rect.height};
  XMoveResizeWindow(display_, window_, rect.left, rect.top, static_cast<unsigned>(rect.width),
                    static_cast<unsigned>(rect.height));
  placement_ = rect;
  if (after != before) {
    SetClientSize(after);
    PlaceChildren();
  }
  if (after != before || always) handlers_.FormResize();
  Present();
}

SaverXWindow::Part SaverXWindow::PartAt(int x, int y) const {
  if (LabelRect().Contains(x, y)) return Part::Label;
  if (PanelRect().Contains(x, y)) return Part::Panel;
  const Size image = ImageSize();
  if (Rect{0, 0, image.width, image.height}.Contains(x, y)) return Part::Image;
  return Part::Window;
}

bool SaverXWindow::ToWindowCoordinates(Window reported, int& x, int& y) const {
  if (reported == window_) return true;
  const Rect origin = reported == label_ ? LabelRect() : reported == panel_ ? PanelRect() : Rect{};
  if (reported != label_ && reported != panel_) return false;
  x += origin.x;
  y += origin.y;
  return true;
}

void SaverXWindow::OnButtonPress(const XButtonEvent& event) {
  tooltip_.ButtonPressed();
  switch (event.button) {
    case kWheelAway:
      wheel_.Add(WheelAccumulator::kUnitsPerNotch, handlers_);
      return;
    case kWheelToward:
      wheel_.Add(-WheelAccumulator::kUnitsPerNotch, handlers_);
      return;
    case kWheelLeft:
    case kWheelRight:
      return;
    default:
      break;
  }
  int x = event.x, y = event.y;
  if (!ToWindowCoordinates(event.window, x, y)) return;
  const Part part = PartAt(x, y);
  if (part == Part::Image) handlers_.imaHodinyMouseDown();
  // Only the left button makes a click, on the component it went down on.
  if (event.button == Button1) pressedOn_ = part;
}

void SaverXWindow::OnButtonRelease(const XButtonEvent& event) {
  if (event.button != Button1) return;
  const Part pressed = pressedOn_;
  pressedOn_ = Part::None;
  int x = event.x, y = event.y;
  if (pressed == Part::None || !ToWindowCoordinates(event.window, x, y)) return;
  // A click needs the release within the component that took the press;
  // the image spans the label and the panel, so their area counts for it.
  const Size image = ImageSize();
  switch (pressed) {
    case Part::Image:
      if (Rect{0, 0, image.width, image.height}.Contains(x, y)) handlers_.imaHodinyClick();
      break;
    case Part::Label:
      if (LabelRect().Contains(x, y)) handlers_.tirvolabClick();
      break;
    case Part::Panel:
      if (PanelRect().Contains(x, y)) handlers_.datepanClick();
      break;
    case Part::Window:
      if (PartAt(x, y) == Part::Window) handlers_.FormClick();
      break;
    case Part::None:
      break;
  }
}

void SaverXWindow::HandleEvent(const XEvent& event) {
  switch (event.type) {
    case Expose:
      if (event.xexpose.window == window_)
        Repaint({event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height});
      else
        tooltip_.Redraw(event.xexpose.window);
      break;
    case KeyPress: {
      // Characters typed, as the keyboard layout gives them; keys that
      // type nothing give none.
      char text[32];
      XKeyEvent key = event.xkey;
      const int n = XLookupString(&key, text, sizeof text, nullptr, nullptr);
      for (int i = 0; i < n; ++i) handlers_.FormKeyPress(text[i]);
      break;
    }
    case ButtonPress:
      OnButtonPress(event.xbutton);
      break;
    case ButtonRelease:
      OnButtonRelease(event.xbutton);
      break;
    case MotionNotify:
      if (event.xmotion.window == window_)
        handlers_.imaHodinyMouseMove(event.xmotion.x, event.xmotion.y);
      else if (event.xmotion.window == label_)
        tooltip_.PointerAt(env_.TickCount(), event.xmotion.x_root, event.xmotion.y_root);
      break;
    case EnterNotify:
      if (event.xcrossing.window == label_)
        tooltip_.PointerAt(env_.TickCount(), event.xcrossing.x_root, event.xcrossing.y_root);
      break;
    case LeaveNotify:
      if (event.xcrossing.window == label_) tooltip_.PointerLeft();
      break;
    default:
      break;
  }
  Present();
}

Tick SaverXWindow::NextDeadline() const {
  const Tick hint = tooltip_.NextDeadline();
  return hint >= 0 && hint < nextTick_ ? hint : nextTick_;
}

void SaverXWindow::RunDue(Tick now) {
  tooltip_.RunDue(now);
  if (now >= nextTick_) {
    handlers_.casovacTimer();
    // Ticks that fell due while we were busy do not pile up.
    nextTick_ += layout::kTimerIntervalMs;
    if (nextTick_ <= now) nextTick_ = now + layout::kTimerIntervalMs;
  }
  Present();
}

}  // namespace mirvalo::x11
