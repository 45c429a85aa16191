#pragma once
#include "xlib.h"

#include "linux/posix_environment.h"

namespace mirvalo::x11 {

// Draws the clock into the host's window until the window goes away or
// the connection is lost. The host does the ending: no input is taken.
// Returns the exit code: 0 when the host destroyed its window, also in the
// middle of a drawing, 1 when there was no such window to begin with or
// the server refused a request for another reason (printed first).
// Installs an X error handler of its own that stays for the rest of the
// program, so that errors still in flight at XCloseDisplay land there too.
int RunHack(Display* display, Window window, posix::PosixEnvironment& environment);

}  // namespace mirvalo::x11
