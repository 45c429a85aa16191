#pragma once
#include "saver_shell.h"

namespace mirvalo {

// A shell whose services are those of an environment object of its
// platform's, which the windows and the loop also reach directly (for the
// display's power, or whether the end was asked for).
class EnvironmentShell : public SaverShell {
 public:
  Tick TickCount() const final { return services_.TickCount(); }
  TDateTime Now() const final { return services_.Now(); }
  const LocaleNames& Locale() const final { return services_.Locale(); }
  bool DisplayAsleep() const final { return services_.DisplayAsleep(); }
  void Terminate() final { services_.Terminate(); }

 protected:
  // Only the reference is kept: the environment may be a member of the
  // shell built after this base.
  explicit EnvironmentShell(ShellServices& services) : services_(services) {}

 private:
  ShellServices& services_;
};

}  // namespace mirvalo
