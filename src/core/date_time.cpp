#include "date_time.h"

#include <cmath>
#include <cstdlib>

namespace mirvalo {
namespace {

using namespace std::chrono;

constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};

// The value taken to the nearest whole millisecond, ties to even, in
// extended precision so that values a hair from a tie are not pulled over it.
std::int64_t RoundedMilliseconds(TDateTime t) {
  return std::llrintl(static_cast<long double>(t) * static_cast<long double>(kMillisecondsPerDay));
}

}  // namespace

TimeOfDay DecodeTime(TDateTime t) {
  const std::int64_t ms = std::llabs(RoundedMilliseconds(t)) % kMillisecondsPerDay;
  TimeOfDay r;
  r.hour = static_cast<int>(ms / 3'600'000);
  r.minute = static_cast<int>(ms / 60'000 % 60);
  r.second = static_cast<int>(ms / 1000 % 60);
  r.millisecond = static_cast<int>(ms % 1000);
  return r;
}

TDateTime IncMinute(TDateTime t, int minutes) {
  const long double perDay = kMinutesPerDay;
  return static_cast<TDateTime>((static_cast<long double>(t) * perDay + minutes) / perDay);
}

TDateTime ToDateTime(local_time<milliseconds> t) {
  const auto day = floor<days>(t);
  const auto sinceMidnight = t - day;
  const auto dayNumber = (sys_days{day.time_since_epoch()} - kEpoch).count();
  return static_cast<TDateTime>(dayNumber) +
         static_cast<TDateTime>(sinceMidnight.count()) / static_cast<TDateTime>(kMillisecondsPerDay);
}

year_month_day DateOf(TDateTime t) {
  // Rounded to the millisecond first, as the time of day is, so that a
  // value a hair before midnight belongs to the day that its clock shows.
  const std::int64_t ms = RoundedMilliseconds(t);
  const std::int64_t dayNumber = ms / kMillisecondsPerDay;  // toward zero
  return year_month_day{kEpoch + days{dayNumber}};
}

int WeekOfTheYear(TDateTime t) {
  const sys_days day{DateOf(t)};
  // ISO weeks start on Monday; a week belongs to the year of its Thursday.
  const unsigned isoWeekday = weekday{day}.iso_encoding();  // Monday 1 .. Sunday 7
  const sys_days thursday = day - days{isoWeekday - 1} + days{3};
  const sys_days firstOfYear{year_month_day{thursday}.year() / January / 1};
  return static_cast<int>((thursday - firstOfYear).count() / 7 + 1);
}

}  // namespace mirvalo
