#pragma once
#include "xlib.h"

namespace mirvalo::x11 {

// Whether the server has powered its monitors down (DPMS standby, suspend
// or off). False where the server has no DPMS or has it disabled.
bool DisplayPoweredDown(Display* display);

}  // namespace mirvalo::x11
