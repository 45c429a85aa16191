#pragma once
#include "core/window/saver_shell.h"
#include "windows_locale_names.h"

namespace mirvalo::win32 {

// The services all saver windows share: clock, tick counter, locale, the
// console display's power as the system last reported it, and the request
// to end the message loop.
class Win32Environment final : public ShellServices {
 public:
  Tick TickCount() const override;
  TDateTime Now() const override;
  const LocaleNames& Locale() const override { return locale_; }
  void Terminate() override;
  bool DisplayAsleep() const override { return asleep_; }
  void SetDisplayAsleep(bool asleep) { asleep_ = asleep; }

 private:
  WindowsLocaleNames locale_;
  bool asleep_ = false;
};

}  // namespace mirvalo::win32
