#include "win32_environment.h"

#include <windows.h>

namespace mirvalo::win32 {

// The 64-bit counter: the 32-bit one wraps after 49.7 days of uptime and
// would then end holds early or start them for weeks.
Tick Win32Environment::TickCount() const { return static_cast<Tick>(GetTickCount64()); }

TDateTime Win32Environment::Now() const {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  using namespace std::chrono;
  const local_days day{year{t.wYear} / month{t.wMonth} / std::chrono::day{t.wDay}};
  return ToDateTime(day + hours{t.wHour} + minutes{t.wMinute} + seconds{t.wSecond} +
                    milliseconds{t.wMilliseconds});
}

void Win32Environment::Terminate() { PostQuitMessage(0); }

}  // namespace mirvalo::win32
