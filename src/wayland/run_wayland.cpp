#include "run_wayland.h"

#include <cstdlib>

#include "linux/single_saver.h"
#include "wayland_connection.h"
#include "wayland_platform.h"

namespace mirvalo::wayland {

std::optional<int> RunOnWayland(const std::vector<std::string>& arguments,
                                posix::PosixEnvironment& environment, SaverShared& shared) {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display == nullptr || *display == '\0') return std::nullopt;
  std::unique_ptr<WaylandConnection> connection = WaylandConnection::Open();
  if (!connection) return std::nullopt;
  const posix::SingleSaver single(posix::SingleSaver::LockPath());
  if (!single.Held()) return 0;
  WaylandPlatform platform(std::move(connection), environment);
  return RunMirvalo(platform, shared, arguments);
}

}  // namespace mirvalo::wayland
