#pragma once
#include <memory>

#include "core/window/saver_shell.h"

namespace mirvalo::posix {

// The services all windows share: the monotonic counter, the local wall
// clock, the locale's names, the display's power state as the platform
// last read it, and the request to end.
class PosixEnvironment final : public ShellServices {
 public:
  explicit PosixEnvironment(std::unique_ptr<LocaleNames> names);

  Tick TickCount() const override;
  TDateTime Now() const override;
  const LocaleNames& Locale() const override { return *names_; }
  void Terminate() override { terminated_ = true; }
  bool DisplayAsleep() const override { return asleep_; }
  void SetDisplayAsleep(bool asleep) { asleep_ = asleep; }

  bool Terminated() const { return terminated_; }

 private:
  std::unique_ptr<LocaleNames> names_;
  bool terminated_ = false;
  bool asleep_ = false;
};

// CLOCK_MONOTONIC in milliseconds.
Tick MonotonicMilliseconds();

}  // namespace mirvalo::posix
