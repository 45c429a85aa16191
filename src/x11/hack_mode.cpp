#include "hack_mode.h"

#include <cstdio>
#include <cstdlib>

#include "clock_view.h"
#include "display_dpi.h"
#include "event_loop.h"
#include "layout.h"
#include "saver_window.h"

namespace mirvalo::x11 {
namespace {

bool ParseWindowId(const char* text, unsigned long& id) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 0);
  if (*end != '\0' || value == 0 || *text == '-') return false;
  id = value;
  return true;
}

bool IsOption(const std::string& argument, const char* name) {
  return argument == std::string("-") + name || argument == std::string("--") + name;
}

bool g_windowMissing = false;

int NoteMissingWindow(Display*, XErrorEvent*) {
  g_windowMissing = true;
  return 0;
}

// One clock in a borrowed window: the same handlers as a saver window of
// our own, driven by the window's size changes and the 400 ms timer.
class HackClock final : public LoopClient {
 public:
  HackClock(Display* display, Window window, const XWindowAttributes& attributes,
            XEnvironment& environment)
      : window_(window),
        view_(display, window, attributes.visual, attributes.depth,
              {attributes.width, attributes.height}, DisplayDpi(display)),
        handlers_(view_, environment, shared_),
        nextTick_(environment.TickCount() + layout::kTimerIntervalMs) {
    shared_.scrnsave = &handlers_;
    handlers_.FormCreate();
    handlers_.FormResize();
    view_.Present();
  }

  void HandleEvent(const XEvent& event) override {
    if (event.xany.window != window_) return;
    switch (event.type) {
      case Expose:
        view_.Repaint({event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height});
        break;
      case ConfigureNotify: {
        const Size size{event.xconfigure.width, event.xconfigure.height};
        if (size != view_.ClientSize()) {
          view_.SetClientSize(size);
          handlers_.FormResize();
          view_.Present();
        }
        break;
      }
      case DestroyNotify:
        gone_ = true;
        break;
      default:
        break;
    }
  }

  Tick NextDeadline() const override { return nextTick_; }

  void RunDue(Tick now) override {
    if (now < nextTick_) return;
    handlers_.casovacTimer();
    view_.Present();
    nextTick_ += layout::kTimerIntervalMs;
    if (nextTick_ <= now) nextTick_ = now + layout::kTimerIntervalMs;
  }

  bool Done() const override { return gone_; }

 private:
  Window window_;
  ClockView view_;
  SaverShared shared_;
  Tscrnsave handlers_;
  Tick nextTick_;
  bool gone_ = false;
};

}  // namespace

HackRequest ParseHackRequest(const std::vector<std::string>& arguments,
                             const char* environmentWindow) {
  unsigned long id = 0;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (IsOption(arguments[i], "window-id")) {
      if (i + 1 < arguments.size() && ParseWindowId(arguments[i + 1].c_str(), id))
        return {HackRequest::Form::Window, id};
      return {};
    }
    if (IsOption(arguments[i], "root")) {
      if (ParseWindowId(environmentWindow, id)) return {HackRequest::Form::Window, id};
      return {HackRequest::Form::Root, 0};
    }
  }
  if (arguments.size() <= 1 && ParseWindowId(environmentWindow, id))
    return {HackRequest::Form::Window, id};
  return {};
}

int RunHack(Display* display, Window window, XEnvironment& environment) {
  XWindowAttributes attributes{};
  g_windowMissing = false;
  XErrorHandler previous = XSetErrorHandler(NoteMissingWindow);
  const Status found = XGetWindowAttributes(display, window, &attributes);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (found == 0 || g_windowMissing) {
    std::fprintf(stderr, "mirvalo: there is no window 0x%lx\n", window);
    return 1;
  }
  XSelectInput(display, window, ExposureMask | StructureNotifyMask);
  HackClock clock(display, window, attributes, environment);
  RunEventLoop(display, clock);
  return 0;
}

}  // namespace mirvalo::x11
