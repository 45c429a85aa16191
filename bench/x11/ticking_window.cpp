// What any X11 program that wakes every 400 ms costs, with its X server,
// before it does anything: one black window over the whole screen, a
// timer, nothing drawn. scripts/measure-cost runs it beside the saver on
// an Xvfb of its own, as the floor the saver's figures stand on.
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "ticking_window: cannot open the display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display, screen);
  attributes.override_redirect = True;
  const Window window = XCreateWindow(
      display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
      static_cast<unsigned>(DisplayHeight(display, screen)), 0, CopyFromParent, InputOutput, CopyFromParent,
      CWBackPixel | CWOverrideRedirect, &attributes);
  XMapRaised(display, window);
  XFlush(display);

  const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  const itimerspec every{{0, 400'000'000}, {0, 400'000'000}};
  if (timer < 0 || timerfd_settime(timer, 0, &every, nullptr) != 0) return 1;
  pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {timer, POLLIN, 0}};
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
    }
    if (poll(fds, 2, -1) < 0) continue;
    if ((fds[0].revents & (POLLERR | POLLHUP)) != 0) break;
    if ((fds[1].revents & POLLIN) != 0) {
      std::uint64_t expirations = 0;
      if (read(timer, &expirations, sizeof expirations) < 0) continue;
    }
  }
  XCloseDisplay(display);
  return 0;
}
