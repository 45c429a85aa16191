/*
 * Reads two system clocks: a monotonic one for measuring intervals, and the real-time one shifted
 * into the user's time zone.
 */
#include "posix_environment.h"

#include <time.h>

#include <chrono>

namespace mirvalo::posix {

PosixEnvironment::PosixEnvironment(std::unique_ptr<LocaleNames> names) : names_(std::move(names)) {}

Tick MonotonicMilliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<Tick>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

Tick PosixEnvironment::TickCount() const { return MonotonicMilliseconds(); }

TDateTime PosixEnvironment::Now() const {
  using namespace std::chrono;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // The zone's offset at this instant, daylight saving included.
  struct tm local {};
  const time_t seconds = ts.tv_sec;
  localtime_r(&seconds, &local);
  // Adding the offset yields a count that already reads as local time: 12:00:00.250 UTC with an
  // offset of 3600 becomes 13:00:00.250, so local_time needs no further conversion.
  const milliseconds sinceEpoch =
      milliseconds{(static_cast<long long>(ts.tv_sec) + local.tm_gmtoff) * 1000LL +
                   ts.tv_nsec / 1'000'000};
  return ToDateTime(local_time<milliseconds>{sinceEpoch});
}

}  // namespace mirvalo::posix
