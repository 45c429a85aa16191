#pragma once
#include <chrono>
#include <cstdint>

namespace mirvalo {

// Days since 30 December 1899 in the whole part, time of day in the fraction.
using TDateTime = double;

inline constexpr int kMinutesPerDay = 1440;
inline constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

struct TimeOfDay {
  int hour = 0;  // 0 to 23
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  bool operator==(const TimeOfDay&) const = default;
};

// The time of day of a value: taken to the nearest millisecond (ties to
// even), the magnitude of that count modulo one day. Date and sign play no part.
TimeOfDay DecodeTime(TDateTime t);

// Adds n minutes: (t * 1440 + n) / 1440.
TDateTime IncMinute(TDateTime t, int minutes);

// Local wall-clock time, to the millisecond, as a TDateTime.
TDateTime ToDateTime(std::chrono::local_time<std::chrono::milliseconds> t);

// The calendar date of a value's whole-day part. Dates are held to the
// years -32766 to 32766: a value beyond them gives the first or last day.
// NaN is taken for 0, in the time of day as in the date.
std::chrono::year_month_day DateOf(TDateTime t);

// ISO 8601 week number (1 to 53) of the value's date.
int WeekOfTheYear(TDateTime t);

}  // namespace mirvalo
