#include "date_time.h"

#include <algorithm>
#include <cmath>

namespace mirvalo {
namespace {

using namespace std::chrono;

constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};

// The first and last days whose ISO week still falls in a year that the
// calendar types hold; dates beyond them are shown as these.
const sys_days kFirstDay{year{-32766} / January / 1};
const sys_days kLastDay{year{32766} / December / 31};

constexpr long double kMsPerDay = kMillisecondsPerDay;

// The value taken to the nearest whole millisecond, ties to even, in
// extended precision so that values a hair from a tie are not pulled over
// it. Kept as a real: the count of a huge value fits no integer. NaN stands
// for no time at all and counts as 0.
long double RoundedMilliseconds(TDateTime t) {
  if (std::isnan(t)) return 0;
  return std::nearbyint(static_cast<long double>(t) * kMsPerDay);
}

}  // namespace

TimeOfDay DecodeTime(TDateTime t) {
  const long double rounded = RoundedMilliseconds(t);
  // The remainder of a whole number is exact at any magnitude; an infinite
  // value has no time of day and shows midnight.
  const std::int64_t ms =
      std::isinf(rounded) ? 0 : static_cast<std::int64_t>(std::fmod(std::fabs(rounded), kMsPerDay));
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
  const long double rounded = RoundedMilliseconds(t);
  // Far enough out to be past either end whatever the exact count.
  if (!(std::fabs(rounded) < 0x1p62L)) return year_month_day{rounded > 0 ? kLastDay : kFirstDay};
  const std::int64_t dayNumber = static_cast<std::int64_t>(rounded) / kMillisecondsPerDay;  // toward zero
  return year_month_day{std::clamp(kEpoch + days{dayNumber}, kFirstDay, kLastDay)};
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
