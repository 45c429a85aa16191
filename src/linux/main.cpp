#include "x11/xlib.h"

#include <malloc.h>
#include <pthread.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "x11/hack_mode.h"
#include "x11/library_failure.h"
#include "posix_locale_names.h"
#include "start_request.h"
#include "standard_error.h"
#include "core/window/startup.h"
#include "x11/x11_platform.h"
#include "posix_environment.h"
#ifdef MIRVALO_WAYLAND
#include "wayland/run_wayland.h"
#endif

namespace {

constexpr std::size_t kWorkerStackBytes = 1 << 20;

// A lost connection (the server ended, a monitor's server reset) ends the
// program the ordinary way.
int ConnectionLost(Display*) {
  std::fprintf(stderr, "Mirvalo Analogue: the connection to the X server was lost\n");
  std::exit(0);
}

std::string ProgramName(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0].empty()) return "mirvalo";
  const std::size_t slash = arguments[0].rfind('/');
  return slash == std::string::npos ? arguments[0] : arguments[0].substr(slash + 1);
}

// Prints a text that is the whole answer of the run: 0, or 1 when it could
// not be written (standard output is buffered: the failure shows at the
// flush).
int Answer(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "Mirvalo Analogue: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

int RunHackForm(const mirvalo::posix::StartRequest& request,
                mirvalo::posix::PosixEnvironment& environment) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    mirvalo::posix::ReportNoXDisplay(XDisplayName(nullptr));
    return 1;
  }
  const Window window = request.form == mirvalo::posix::StartRequest::Form::Root
                            ? DefaultRootWindow(display)
                            : static_cast<Window>(request.window);
  const int code = mirvalo::x11::RunHack(display, window, environment);
  XCloseDisplay(display);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // One allocation arena for every thread. The font library sorts fonts on
  // worker threads of its own, and each new thread would otherwise reserve
  // an arena of 64 MiB of address space: with the address space limited
  // (ulimit -v), that reservation is what leaves the font library without
  // memory, and it does not survive that.
  mallopt(M_ARENA_MAX, 1);
  // For the same threads: a sort needs little stack, and the 8 MiB each
  // would take by default is address space the clock's images need more.
  pthread_attr_t threads;
  if (pthread_getattr_default_np(&threads) == 0) {
    pthread_attr_setstacksize(&threads, kWorkerStackBytes);
    pthread_setattr_default_np(&threads);
    pthread_attr_destroy(&threads);
  }
  mirvalo::x11::EndCleanlyOnLibraryFailure();
  std::setlocale(LC_ALL, "");
  XSetIOErrorHandler(ConnectionLost);

  const std::vector<std::string> arguments(argv, argv + argc);
  using Form = mirvalo::posix::StartRequest::Form;
  const mirvalo::posix::StartRequest request =
      mirvalo::posix::ReadStartRequest(arguments, std::getenv("XSCREENSAVER_WINDOW"));
  switch (request.form) {
    case Form::Help:
      return Answer(mirvalo::posix::UsageText(ProgramName(arguments)));
    case Form::Version:
      return Answer(std::string("Mirvalo Analogue ") + MIRVALO_VERSION + "\n");
    case Form::BadWindowId:
      if (request.given.empty())
        std::fprintf(stderr, "Mirvalo Analogue: -window-id needs a window id (decimal or 0x...)\n");
      else
        std::fprintf(stderr, "Mirvalo Analogue: \"%s\" is not a window id (decimal or 0x...)\n",
                     request.given.c_str());
      return 1;
    case Form::Root:
    case Form::Window:
    case Form::Saver:
      break;
  }
  mirvalo::x11::EndUnlessRoomToStart();

  mirvalo::posix::PosixEnvironment environment(std::make_unique<mirvalo::posix::PosixLocaleNames>(""));
  if (request.form != Form::Saver) return RunHackForm(request, environment);

  mirvalo::SaverShared shared;
#ifdef MIRVALO_WAYLAND
  if (const auto code = mirvalo::wayland::RunOnWayland(arguments, environment, shared)) return *code;
#endif
  mirvalo::x11::X11Platform platform(environment);
  return mirvalo::RunMirvalo(platform, shared, arguments);
}
