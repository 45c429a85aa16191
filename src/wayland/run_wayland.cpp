#include "run_wayland.h"

#include <cstdlib>

#include "linux/single_saver.h"
#include "linux/standard_error.h"
#include "wayland_connection.h"
#include "wayland_platform.h"

namespace mirvalo::wayland {

std::optional<int> RunOnWayland(const std::vector<std::string>& arguments,
                                posix::PosixEnvironment& environment, SaverShared& shared) {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display == nullptr || *display == '\0') return std::nullopt;
  std::unique_ptr<WaylandConnection> connection = WaylandConnection::Open();
  if (!connection) return std::nullopt;
  const posix::SingleSaver single(std::getenv("XDG_RUNTIME_DIR"), posix::SingleSaver::WaylandName(display));
  if (single.outcome() == posix::SingleSaver::Outcome::AnotherRuns) return 0;
  if (single.outcome() == posix::SingleSaver::Outcome::Unguarded) posix::ReportOnStandardError(single.Why());
  WaylandPlatform platform(std::move(connection), environment);
  return RunMirvalo(platform, shared, arguments);
}

}  // namespace mirvalo::wayland
