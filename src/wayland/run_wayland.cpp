/*
 * Decides whether the saver runs on Wayland, and runs it there: nullopt hands the choice back to
 * the caller, while a number is the exit code.
 */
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
  auto opened = WaylandConnection::Open();
  if (auto* failure = std::get_if<std::string>(&opened)) {
    // A session that has X as well (a stale WAYLAND_DISPLAY, say) is
    // drawn on there.
    const char* x = std::getenv("DISPLAY");
    if (x != nullptr && *x != '\0') return std::nullopt;
    posix::ReportOnStandardError("no display to draw on: " + *failure);
    return 1;
  }
  auto connection = std::move(std::get<std::unique_ptr<WaylandConnection>>(opened));
  // Named after the display, and kept in scope until RunMirvalo has returned.
  const posix::SingleSaver single(std::getenv("XDG_RUNTIME_DIR"), posix::SingleSaver::WaylandName(display));
  if (single.outcome() == posix::SingleSaver::Outcome::AnotherRuns) return 0;
  // Without a guard the saver still runs, after reporting why.
  if (single.outcome() == posix::SingleSaver::Outcome::Unguarded) posix::ReportOnStandardError(single.Why());
  // Declared after the guard, so it is destroyed before the guard is.
  WaylandPlatform platform(std::move(connection), environment);
  return RunMirvalo(platform, shared, arguments);
}

}  // namespace mirvalo::wayland
