/*
 * Lists the monitors with an id and a rectangle each. A source that the server lacks answers with
 * an empty list, which sends QueryMonitors() on to the next one; the last step adds the default
 * screen itself, so the result is never empty.
 */
#include "monitors.h"


#include <algorithm>

namespace mirvalo::x11 {
namespace {

std::vector<Monitor> RandrMonitors(Display* display) {
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  // XRRGetMonitors needs RandR 1.5. The version becomes one number for the test: 1.4 gives 104 and
  // is turned down, 1.5 gives 105 and passes.
  if (!XRRQueryExtension(display, &eventBase, &errorBase) ||
      !XRRQueryVersion(display, &major, &minor) || major * 100 + minor < 105)
    return {};
  int count = 0;
  // True asks for active monitors only.
  XRRMonitorInfo* info = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
  std::vector<Monitor> monitors;
  for (int i = 0; i < count; ++i) {
    // The name comes as an atom, whose text Xlib allocates and the loop frees after copying it. A
    // monitor without one is called after its place, "randr-0" for the first.
    char* name = info[i].name != kNone ? XGetAtomName(display, info[i].name) : nullptr;
    monitors.push_back({name != nullptr ? name : "randr-" + std::to_string(i),
                        {info[i].x, info[i].y, info[i].width, info[i].height}});
    if (name != nullptr) XFree(name);
  }
  if (info != nullptr) XRRFreeMonitors(info);
  return monitors;
}

std::vector<Monitor> XineramaHeads(Display* display) {
  int eventBase = 0, errorBase = 0;
  if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display))
    return {};
  int count = 0;
  XineramaScreenInfo* info = XineramaQueryScreens(display, &count);
  std::vector<Monitor> monitors;
  for (int i = 0; i < count; ++i)
    monitors.push_back({"xinerama-" + std::to_string(info[i].screen_number),
                        {info[i].x_org, info[i].y_org, info[i].width, info[i].height}});
  if (info != nullptr) XFree(info);
  return monitors;
}

}  // namespace

std::vector<Monitor> QueryMonitors(Display* display) {
  std::vector<Monitor> monitors = RandrMonitors(display);
  if (monitors.empty()) monitors = XineramaHeads(display);
  if (monitors.empty()) {
    const int screen = DefaultScreen(display);
    monitors.push_back(
        {"screen", {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)}});
  }
  return monitors;
}

}  // namespace mirvalo::x11
