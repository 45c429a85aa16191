#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
// Both before xlib.h, which takes Xlib's None macro away.
#include "display_power.h"

namespace mirvalo::x11 {

bool DisplayPoweredDown(Display* display) {
  int eventBase = 0, errorBase = 0;
  if (!DPMSQueryExtension(display, &eventBase, &errorBase) || !DPMSCapable(display)) return false;
  CARD16 level = DPMSModeOn;
  BOOL enabled = False;
  if (!DPMSInfo(display, &level, &enabled)) return false;
  return enabled && level != DPMSModeOn;
}

}  // namespace mirvalo::x11
