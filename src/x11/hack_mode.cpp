#include "hack_mode.h"

#include <cstdio>

#include "clock_view.h"
#include "display_dpi.h"
#include "event_loop.h"
#include "core/window/window_model.h"

namespace mirvalo::x11 {
namespace {

// The host owns the window and may destroy it at any moment, so any
// request of ours can meet a window that is no longer there; the error then
// arrives whenever the server gets to the request, perhaps before its
// DestroyNotify. An error about that window means "the host went away",
// and once it has, errors about what was tied to the window are moot.
struct HackErrors {
  Window window = kNone;
  bool hostGone = false;
  bool failed = false;
};
HackErrors g_errors;

int OnHackError(Display* display, XErrorEvent* error) {
  if (g_errors.hostGone) return 0;
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
      error->resourceid == g_errors.window) {
    g_errors.hostGone = true;
    return 0;
  }
  // Anything else is ours to report; the hack then ends, as Xlib's own
  // handler would have ended it.
  char text[160] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "Mirvalo Analogue: the X server refused a request: %s (request %d.%d, resource 0x%lx)\n",
               text, error->request_code, error->minor_code, error->resourceid);
  g_errors.failed = true;
  return 0;
}

// One clock in a borrowed window: the same window model as a saver window
// of our own, driven by the window's size changes and its ticks. The
// borrowed window takes no input and stays where its host put it.
class HackClock final : public LoopClient {
 public:
  HackClock(Display* display, Window window, const XWindowAttributes& attributes,
            posix::PosixEnvironment& environment)
      : window_(window),
        view_(display, window, attributes.visual, attributes.depth,
              {attributes.width, attributes.height}, DisplayDpi(display)),
        model_(view_, environment, shared_) {
    model_.Show();
  }

  void HandleEvent(const XEvent& event) override {
    if (event.xany.window != window_) return;
    switch (event.type) {
      case Expose:
        view_.Repaint({event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height});
        break;
      case ConfigureNotify: {
        const Size size{event.xconfigure.width, event.xconfigure.height};
        if (model_.ClientSizeCame(size, view_.PixelsPerInch(), [&] { view_.SetClientSize(size); }))
          model_.SizeChanged();
        break;
      }
      case DestroyNotify:
        gone_ = true;
        break;
      default:
        break;
    }
  }

  Tick NextDeadline() const override { return model_.NextDeadline(); }
  void RunDue(Tick now) override { model_.RunDue(now); }
  bool Done() const override { return gone_ || g_errors.hostGone || g_errors.failed; }

 private:
  Window window_;
  ClockView view_;
  SaverShared shared_;
  WindowModel model_;
  bool gone_ = false;
};

}  // namespace

int RunHack(Display* display, Window window, posix::PosixEnvironment& environment) {
  g_errors = HackErrors{window, false, false};
  XSetErrorHandler(OnHackError);
  XWindowAttributes attributes{};
  const Status found = XGetWindowAttributes(display, window, &attributes);
  XSync(display, False);
  if (found == 0 || g_errors.hostGone) {
    std::fprintf(stderr, "Mirvalo Analogue: there is no window 0x%lx\n", window);
    return 1;
  }
  // An input-only window has nothing to draw on: every drawing request
  // would be refused, one raw error each.
  if (attributes.c_class == InputOnly) {
    std::fprintf(stderr, "Mirvalo Analogue: window 0x%lx takes input only and cannot be drawn in\n",
                 window);
    return 1;
  }
  // DestroyNotify tells of the window's end when no request of ours was
  // under way at that moment.
  XSelectInput(display, window, ExposureMask | StructureNotifyMask);
  {
    HackClock clock(display, window, attributes, environment);
    RunEventLoop(display, clock);
  }
  // Errors of the last requests, and of the clean-up above, arrive here.
  XSync(display, False);
  return g_errors.failed ? 1 : 0;
}

}  // namespace mirvalo::x11
