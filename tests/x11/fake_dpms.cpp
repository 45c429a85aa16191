// Stands in for libXext's DPMS calls when preloaded, for servers without
// the DPMS extension (Xvfb, Xorg's dummy driver): the monitors are "off"
// while the file named by MIRVALO_FAKE_DPMS holds the word off, "on"
// otherwise.
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

bool PoweredDown() {
  const char* path = std::getenv("MIRVALO_FAKE_DPMS");
  if (path == nullptr) return false;
  std::ifstream file(path);
  std::string word;
  file >> word;
  return word == "off";
}

}  // namespace

extern "C" {

Bool DPMSQueryExtension(Display*, int* eventBase, int* errorBase) {
  *eventBase = 0;
  *errorBase = 0;
  return True;
}

Bool DPMSCapable(Display*) { return True; }

Status DPMSInfo(Display*, CARD16* level, BOOL* enabled) {
  *enabled = True;
  *level = PoweredDown() ? DPMSModeOff : DPMSModeOn;
  return True;
}

}  // extern "C"
