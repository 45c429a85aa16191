#pragma once
#include <windows.h>

namespace mirvalo::win32 {

// Declares the process aware of each monitor's own DPI when the manifest
// could not (an old system, or a host that ignores manifests).
void BecomeDpiAware();

// Dots per inch of the monitor the window is on; 96 on systems that know
// only one DPI for all monitors.
int WindowDpi(HWND window);

}  // namespace mirvalo::win32
