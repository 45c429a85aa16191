// Makes an input-only window on the display, prints its id and keeps it
// until killed: a window nothing can be drawn in, for the hack's
// -window-id.
#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  XSetWindowAttributes attributes{};
  const Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 200, 200, 0, 0,
                                      InputOnly, CopyFromParent, 0, &attributes);
  XMapWindow(display, window);
  XSync(display, False);
  std::printf("0x%lx\n", window);
  std::fflush(stdout);
  for (;;) pause();
}
