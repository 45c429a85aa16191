#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
// Both before xlib.h, which takes Xlib's None macro away.
#include "display_power.h"

namespace mirvalo::x11 {

bool HasDisplayPower(Display* display) {
  int eventBase = 0, errorBase = 0;
  return DPMSQueryExtension(display, &eventBase, &errorBase) && DPMSCapable(display);
}

bool DisplayPoweredDown(Display* display) {
  CARD16 level = DPMSModeOn;
  BOOL enabled = False;
  if (!DPMSInfo(display, &level, &enabled)) return false;
  return enabled && level != DPMSModeOn;
}

}  // namespace mirvalo::x11
