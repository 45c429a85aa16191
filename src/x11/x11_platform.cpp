#include <time.h>

#include <algorithm>
#include <cstdio>

#include "display_dpi.h"
#include "x11_saver.h"

namespace mirvalo::x11 {
namespace {

constexpr int kGrabAttempts = 20;
constexpr long kGrabRetryNs = 50'000'000;

}  // namespace

X11Platform::X11Platform(XEnvironment& environment) : env_(environment) {}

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
    std::fprintf(stderr, "mirvalo: cannot open the X display \"%s\"\n", XDisplayName(nullptr));
    return false;
  }
  dpi_ = DisplayDpi(display_);
  pointers_ = std::make_unique<PointerShapes>(display_);
  int errorBase = 0;
  if (XRRQueryExtension(display_, &randrEventBase_, &errorBase)) {
    XRRSelectInput(display_, DefaultRootWindow(display_),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  } else {
    randrEventBase_ = -1;
  }
  return true;
}

std::vector<MonitorRect> X11Platform::Monitors() {
  if (!Connect()) return {};
  monitors_ = QueryMonitors(display_);
  std::vector<MonitorRect> rects;
  for (const Monitor& m : monitors_) rects.push_back(m.rect);
  return rects;
}

// X has no application window whose caption the title could be; the
// windows carry the form's caption and class instead.
void X11Platform::SetApplicationTitle(std::string_view) {}

Tscrnsave& X11Platform::CreateSaverWindow(SaverShared& shared) {
  Connect();
  windows_.push_back(std::make_unique<SaverXWindow>(display_, *pointers_, dpi_, env_, shared));
  return windows_.back()->Handlers();
}

// A window that is not one of ours is none of our business.
SaverXWindow* X11Platform::NativeOf(const Tscrnsave& window) {
  for (auto& w : windows_)
    if (&w->Handlers() == &window) return w.get();
  return nullptr;
}

void X11Platform::ShowSaverWindow(Tscrnsave& window) {
  if (SaverXWindow* native = NativeOf(window)) native->Show();
}

void X11Platform::MoveSaverWindow(Tscrnsave& window, int left, int top) {
  SaverXWindow* found = NativeOf(window);
  if (found == nullptr) return;
  SaverXWindow& native = *found;
  MonitorRect rect = native.Placement();
  rect.left = left;
  rect.top = top;
  native.Place(rect, false);
}

void X11Platform::MaximizeSaverWindow(Tscrnsave& window) {
  SaverXWindow* found = NativeOf(window);
  if (found == nullptr) return;
  SaverXWindow& native = *found;
  const int i = MostOverlapped(monitors_, native.Placement());
  if (i < 0) return;
  native.monitorId = monitors_[static_cast<std::size_t>(i)].id;
  native.Place(monitors_[static_cast<std::size_t>(i)].rect, true);
}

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
  if (!keyboard) std::fprintf(stderr, "mirvalo: could not grab the keyboard\n");
  if (!pointer) std::fprintf(stderr, "mirvalo: could not grab the pointer\n");
}

void X11Platform::RunMessageLoop() {
  if (display_ == nullptr || windows_.empty()) return;
  GrabInput();
  RunEventLoop(display_, *this);
}

void X11Platform::HandleEvent(const XEvent& event) {
  if (randrEventBase_ >= 0 && (event.type == randrEventBase_ + RRScreenChangeNotify ||
                               event.type == randrEventBase_ + RRNotify)) {
    XEvent copy = event;
    XRRUpdateConfiguration(&copy);
    monitorsChanged_ = true;
    return;
  }
  // A press elsewhere ends the other windows' presses; the window pressed
  // keeps its own, so that one button's release after another's press
  // still clicks there.
  if (event.type == ButtonPress)
    for (auto& w : windows_)
      if (!w->Owns(event.xany.window)) w->ForgetPress();
  for (auto& w : windows_) {
    if (w->Owns(event.xany.window)) {
      w->HandleEvent(event);
      return;
    }
  }
  // Keys reported to the root while the focus is elsewhere still belong
  // to the saver: the first window, the main one, takes them.
  if (event.type == KeyPress && !windows_.empty()) windows_.front()->HandleEvent(event);
}

void X11Platform::EventsHandled() {
  if (monitorsChanged_) FollowMonitors();
}

void X11Platform::FollowMonitors() {
  monitorsChanged_ = false;
  const std::vector<Monitor> now = QueryMonitors(display_);
  for (auto& w : windows_) {
    const int i = FindMonitor(now, w->monitorId);
    if (i < 0) {
      // Its monitor is gone: the saver ends, as it would at a click.
      env_.Terminate();
      return;
    }
    const MonitorRect& rect = now[static_cast<std::size_t>(i)].rect;
    if (!(rect == w->Placement())) w->Place(rect, false);
  }
  monitors_ = now;
}

Tick X11Platform::NextDeadline() const {
  Tick next = MonotonicMilliseconds() + 60'000;
  for (const auto& w : windows_) next = std::min(next, w->NextDeadline());
  return next;
}

void X11Platform::RunDue(Tick now) {
  for (auto& w : windows_) {
    if (Done()) return;
    w->RunDue(now);
  }
}

}  // namespace mirvalo::x11
