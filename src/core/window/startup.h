#pragma once
#include <string_view>
#include <vector>

#include "core/clock/form.h"
#include "monitor_windows.h"
#include "saver_shell.h"

namespace mirvalo {

// The program: saver mode for "/S", an immediate end otherwise. The
// returned exit code is always 0.
int RunMirvalo(SaverShell& shell, SaverShared& shared, std::string_view rawCommandLine);
int RunMirvalo(SaverShell& shell, SaverShared& shared,
               const std::vector<std::string>& arguments);

}  // namespace mirvalo
