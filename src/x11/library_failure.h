#pragma once

namespace mirvalo::x11 {

// GLib ends the program with a breakpoint trap (SIGTRAP, a core dump) when
// something it cannot do without fails, such as starting the thread on
// which Pango reads the fonts with memory short. From here on such a
// failure ends the program with one line that says so, and exit status 1.
void EndCleanlyOnLibraryFailure();

// Near the end of the memory they may have, GLib, Pango, fontconfig and
// Cairo fail in ways that no handler catches (a crash, an abort, a flood
// of warnings). A saver that could not draw anyway ends at once instead,
// with one line, when less address space is left than they need to start.
void EndUnlessRoomToStart();

}  // namespace mirvalo::x11
