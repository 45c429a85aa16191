#pragma once
#include "xlib.h"

namespace mirvalo::x11 {

// The dots per inch that the desktop tells X clients to use (the Xft.dpi
// resource), rounded; 96, the layout's own scale, where it says nothing.
int DisplayDpi(Display* display);

}  // namespace mirvalo::x11
