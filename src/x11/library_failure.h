#pragma once

namespace mirvalo::x11 {

// GLib ends the program with a breakpoint trap (SIGTRAP, a core dump) when
// something it cannot do without fails, such as starting the thread on
// which Pango reads the fonts with memory short. From here on such a
// failure ends the program with one line that says so, and exit status 1.
void EndCleanlyOnLibraryFailure();

}  // namespace mirvalo::x11
