#pragma once
#include "xlib.h"

namespace mirvalo::x11 {

// Whether the server can report its monitors' power at all (it has DPMS);
// this does not change while the connection lasts, so it is asked once.
bool HasDisplayPower(Display* display);
// Whether the server has powered its monitors down (DPMS standby, suspend
// or off). False where DPMS is disabled. Only for a server that
// HasDisplayPower.
bool DisplayPoweredDown(Display* display);

}  // namespace mirvalo::x11
