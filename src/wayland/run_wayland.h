#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/window/startup.h"
#include "linux/posix_environment.h"

namespace mirvalo::wayland {

// Runs the saver on the compositor WAYLAND_DISPLAY names, if it is set and
// the compositor offers the layer shell; nullopt otherwise, and the
// caller tries X. Ends at once, with exit code 0, when another saver
// already runs in this session.
std::optional<int> RunOnWayland(const std::vector<std::string>& arguments,
                                posix::PosixEnvironment& environment, SaverShared& shared);

}  // namespace mirvalo::wayland
