#pragma once
#include "xlib.h"

#include <string>
#include <vector>

#include "x_environment.h"

namespace mirvalo::x11 {

// How XScreenSaver starts a hack: "-root" (the window named by the
// XSCREENSAVER_WINDOW variable where it is set, the root window otherwise),
// "-window-id ID", or just the variable. Options may take one dash or two.
struct HackRequest {
  enum class Form { None, Root, Window };
  Form form = Form::None;
  unsigned long window = 0;  // for Form::Window
  bool operator==(const HackRequest&) const = default;
};

// `arguments` as main gets them, the program's path first; `environmentWindow`
// is the value of XSCREENSAVER_WINDOW or null. A window id is decimal or
// 0x-prefixed hexadecimal; a malformed one makes no request.
HackRequest ParseHackRequest(const std::vector<std::string>& arguments,
                             const char* environmentWindow);

// Draws the clock into the host's window until the window goes away or
// the connection is lost. The host does the ending: no input is taken.
int RunHack(Display* display, Window window, XEnvironment& environment);

}  // namespace mirvalo::x11
