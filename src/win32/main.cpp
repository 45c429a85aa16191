#include <objbase.h>
#include <windows.h>

#include <exception>

#include "error_report.h"
#include "core/window/startup.h"
#include "wide_text.h"
#include "win32_platform.h"

// The raw command line, not WinMain's: the core splits it by its own rule.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // Some shell handlers that ShellExecuteW may start need COM.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  try {
    mirvalo::SaverShared shared;  // outlives the windows that refer to it
    mirvalo::win32::Win32Platform platform(instance);
    mirvalo::RunMirvalo(platform, shared, mirvalo::win32::Narrow(GetCommandLineW()));
  } catch (const std::exception& e) {
    mirvalo::win32::ShowErrorBox(nullptr, e.what());
  } catch (...) {
    mirvalo::win32::ShowErrorBox(nullptr, "An unknown error occurred.");
  }
  // The program's exit code is 0 however it ended.
  return 0;
}
