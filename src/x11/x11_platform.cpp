#include <time.h>

#include <algorithm>
#include <cstdio>

#include "display_dpi.h"
#include "display_power.h"
#include "stacking.h"
#include "linux/standard_error.h"
#include "x11_platform.h"

namespace mirvalo::x11 {
namespace {

constexpr int kGrabAttempts = 20;
constexpr long kGrabRetryNs = 50'000'000;

// The child of the root whose mapping, place in the stacking order or
// parent a notification reports; none for other notifications.
Window StackingChange(const XEvent& event) {
  switch (event.type) {
    case MapNotify:
      return event.xmap.window;
    case ConfigureNotify:
      return event.xconfigure.window;
    case CirculateNotify:
      return event.xcirculate.window;
    case ReparentNotify:
      return event.xreparent.window;
    default:
      return kNone;
  }
}

}  // namespace

X11Platform::X11Platform(posix::PosixEnvironment& environment)
    : EnvironmentShell(environment), env_(environment) {}

X11Platform::~X11Platform() {
  if (display_ == nullptr) return;
  XUngrabPointer(display_, CurrentTime);
  XUngrabKeyboard(display_, CurrentTime);
  windows_.clear();
  pointers_.reset();
  XCloseDisplay(display_);
}

bool X11Platform::Connect() {
  if (connectTried_) return display_ != nullptr;
  connectTried_ = true;
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    posix::ReportNoXDisplay(XDisplayName(nullptr));
    return false;
  }
  dpi_ = DisplayDpi(display_);
  hasDisplayPower_ = HasDisplayPower(display_);
  pointers_ = std::make_unique<PointerShapes>(display_);
  int errorBase = 0;
  if (XRRQueryExtension(display_, &randrEventBase_, &errorBase)) {
    XRRSelectInput(display_, DefaultRootWindow(display_),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  } else {
    randrEventBase_ = -1;
  }
  // Told of every change among the root's children, so that the stacking
  // order need not be read at every tick.
  XWindowAttributes root{};
  if (XGetWindowAttributes(display_, DefaultRootWindow(display_), &root))
    XSelectInput(display_, DefaultRootWindow(display_), root.your_event_mask | SubstructureNotifyMask);
  return true;
}

std::vector<DisplayMonitor> X11Platform::Monitors() {
  if (!Connect()) return {};
  monitors_ = QueryMonitors(display_);
  return monitors_;
}

// X has no application window whose caption the title could be; the
// windows carry the form's caption and class instead.
void X11Platform::SetApplicationTitle(std::string_view) {}

ShellWindow& X11Platform::NewWindow(WindowModel& model) {
  Connect();
  windows_.push_back(std::make_unique<SaverXWindow>(display_, *pointers_, dpi_, monitors_, model));
  return *windows_.back();
}

void X11Platform::DropWindow(ShellWindow& window) {
  std::erase_if(windows_, [&](const auto& w) { return w.get() == &window; });
}

void X11Platform::ReportError(std::string_view message) noexcept { posix::ReportOnStandardError(message); }

void X11Platform::GrabInput() {
  // Grabbed on the root with the events reported to our own windows as
  // usual: whichever monitor's window the pointer is over gets them, with
  // its own pointer shape. Another client may hold a grab for a moment
  // (a menu closing): try for about a second.
  const Window root = DefaultRootWindow(display_);
  bool keyboard = false, pointer = false;
  for (int attempt = 0; attempt < kGrabAttempts && !(keyboard && pointer); ++attempt) {
    if (attempt > 0) {
      const timespec pause{0, kGrabRetryNs};
      nanosleep(&pause, nullptr);
    }
    if (!keyboard)
      keyboard = XGrabKeyboard(display_, root, True, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                 GrabSuccess;
    if (!pointer)
      pointer = XGrabPointer(display_, root, True,
                             ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                 EnterWindowMask | LeaveWindowMask,
                             GrabModeAsync, GrabModeAsync, kNone, kNone, CurrentTime) == GrabSuccess;
  }
  if (!keyboard) std::fprintf(stderr, "Mirvalo Analogue: could not grab the keyboard\n");
  if (!pointer) std::fprintf(stderr, "Mirvalo Analogue: could not grab the pointer\n");
}

void X11Platform::RunMessageLoop(MonitorWindows& windows) {
  if (display_ == nullptr || windows_.empty()) return;
  monitorWindows_ = &windows;
  GrabInput();
  RunEventLoop(display_, *this);
  monitorWindows_ = nullptr;
}

void X11Platform::HandleEvent(const XEvent& event) {
  if (randrEventBase_ >= 0 && (event.type == randrEventBase_ + RRScreenChangeNotify ||
                               event.type == randrEventBase_ + RRNotify)) {
    XEvent copy = event;
    XRRUpdateConfiguration(&copy);
    monitorsChanged_ = true;
    return;
  }
  if (const Window child = StackingChange(event);
      child != kNone && event.xany.window == DefaultRootWindow(display_)) {
    // Our own windows' moves (our raises among them) are ours to know.
    stackingChanged_ = stackingChanged_ || std::none_of(windows_.begin(), windows_.end(),
                                                        [&](const auto& w) { return w->Owns(child); });
    return;
  }
  if (event.type == ButtonPress && monitorWindows_ != nullptr) {
    const auto pressed = std::find_if(windows_.begin(), windows_.end(),
                                      [&](const auto& w) { return w->Owns(event.xany.window); });
    monitorWindows_->PressedOn(pressed != windows_.end() ? &(*pressed)->Model() : nullptr);
  }
  for (auto& w : windows_) {
    if (w->Owns(event.xany.window)) {
      w->HandleEvent(event);
      return;
    }
  }
  // Keys reported to the root while the focus is elsewhere.
  if (event.type == KeyPress && monitorWindows_ != nullptr)
    if (const WindowModel* main = monitorWindows_->KeyWindow())
      for (auto& w : windows_)
        if (&w->Model() == main) w->HandleEvent(event);
}

void X11Platform::EventsHandled() {
  // One look at the monitors for a burst of notifications: the list read
  // after the last of them is the one that stands.
  if (!monitorsChanged_ || monitorWindows_ == nullptr) return;
  monitorsChanged_ = false;
  monitorWindows_->MonitorsChanged();
}

void X11Platform::KeepOnTop() {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return;
  const std::vector<WindowId> stacking(children, children + count);
  if (children != nullptr) XFree(children);
  const auto saverWindow = [&](WindowId id) {
    return std::any_of(windows_.begin(), windows_.end(),
                       [&](const auto& w) { return w->NativeWindow() == id; });
  };
  const auto ours = [&](WindowId id) {
    return std::any_of(windows_.begin(), windows_.end(), [&](const auto& w) { return w->Owns(id); });
  };
  if (!OthersAbove(stacking, saverWindow, ours)) return;
  for (auto& w : windows_) XRaiseWindow(display_, w->NativeWindow());
}

Tick X11Platform::NextDeadline() const {
  Tick next = kNoDeadline;
  for (const auto& w : windows_) next = std::min(next, w->Model().NextDeadline());
  return next;
}

void X11Platform::RunDue(Tick now) {
  // The power state is asked for once, just before the ticks that use it.
  bool ticking = false;
  for (const auto& w : windows_) ticking = ticking || now >= w->Model().NextDeadline();
  if (ticking && hasDisplayPower_) env_.SetDisplayAsleep(DisplayPoweredDown(display_));
  for (auto& w : windows_) {
    if (Done()) return;
    w->Model().RunDue(now);
  }
  if (ticking && !env_.DisplayAsleep() && stackingChanged_) {
    stackingChanged_ = false;
    KeepOnTop();
  }
}

}  // namespace mirvalo::x11
