#include "monitors.h"


#include <algorithm>

namespace mirvalo::x11 {
namespace {

std::vector<Monitor> RandrMonitors(Display* display) {
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase) ||
      !XRRQueryVersion(display, &major, &minor) || major * 100 + minor < 105)
    return {};
  int count = 0;
  XRRMonitorInfo* info = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
  std::vector<Monitor> monitors;
  for (int i = 0; i < count; ++i) {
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

long long Overlap(const MonitorRect& a, const MonitorRect& b) {
  const long long w = std::min<long long>(a.left + a.width, b.left + b.width) -
                      std::max<long long>(a.left, b.left);
  const long long h = std::min<long long>(a.top + a.height, b.top + b.height) -
                      std::max<long long>(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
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

int MostOverlapped(const std::vector<Monitor>& monitors, const MonitorRect& rect) {
  int best = monitors.empty() ? -1 : 0;
  long long bestArea = 0;
  for (int i = 0; i < static_cast<int>(monitors.size()); ++i) {
    const long long area = Overlap(monitors[i].rect, rect);
    if (area > bestArea) {
      best = i;
      bestArea = area;
    }
  }
  return best;
}

}  // namespace mirvalo::x11
