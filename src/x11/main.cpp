/*
 * Starts the program in one of two ways. If the arguments or XSCREENSAVER_WINDOW ask for it, the
 * clock is drawn into a host's window or the root window by RunHack(); otherwise RunMirvalo() runs
 * the saver on the X11 platform. The locale and the handler for a lost connection are set up
 * before the two ways part.
 */
#include "xlib.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hack_mode.h"
#include "posix_locale_names.h"
#include "startup.h"
#include "x11_saver.h"
#include "x_environment.h"

namespace {

// A lost connection (the server ended, a monitor's server reset) ends the
// program the ordinary way.
int ConnectionLost(Display*) {
  std::fprintf(stderr, "mirvalo: the connection to the X server was lost\n");
  // Xlib would end the process itself if this handler returned, so the exit status is settled
  // here.
  std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  XSetIOErrorHandler(ConnectionLost);

  const std::vector<std::string> arguments(argv, argv + argc);
  mirvalo::x11::XEnvironment environment(std::make_unique<mirvalo::x11::PosixLocaleNames>(""));

  const mirvalo::x11::HackRequest hack =
      mirvalo::x11::ParseHackRequest(arguments, std::getenv("XSCREENSAVER_WINDOW"));
  if (hack.form != mirvalo::x11::HackRequest::Form::None) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
      // XDisplayName(nullptr) gives the name that XOpenDisplay(nullptr) tried, taken from DISPLAY.
      std::fprintf(stderr, "mirvalo: cannot open the X display \"%s\"\n", XDisplayName(nullptr));
      return 1;
    }
    const Window window = hack.form == mirvalo::x11::HackRequest::Form::Root
                              ? DefaultRootWindow(display)
                              : static_cast<Window>(hack.window);
    const int code = mirvalo::x11::RunHack(display, window, environment);
    XCloseDisplay(display);
    return code;
  }

  mirvalo::x11::X11Platform platform(environment);
  mirvalo::SaverShared shared;
  return mirvalo::RunMirvalo(platform, shared, arguments);
}
