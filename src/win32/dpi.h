#pragma once
#include <windows.h>

namespace mirvalo::win32 {

// Dots per inch of the monitor the window is on; 96 on systems that know
// only one DPI for all monitors.
int WindowDpi(HWND window);

}  // namespace mirvalo::win32
