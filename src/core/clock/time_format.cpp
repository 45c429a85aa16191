/*
 * Turns a TDateTime into display text: the value is split into fields, and the LocaleNames passed
 * in supplies the names and separator.
 */
#include "time_format.h"

#include <cstdio>

namespace mirvalo {
namespace {

std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

std::string FormatDigitalTime(TDateTime t, const LocaleNames& names) {
  // The milliseconds are dropped, not rounded up: 12:59:59.900 shows as 12:59:59.
  const TimeOfDay tod = DecodeTime(t);
  const std::string sep = names.TimeSeparator();
  return TwoDigits(tod.hour) + sep + TwoDigits(tod.minute) + sep + TwoDigits(tod.second);
}

std::string FormatLongDate(TDateTime t, const LocaleNames& names) {
  const std::chrono::year_month_day date = DateOf(t);
  char year[16];
  // The width counts a minus sign, so year -5 gives "-005".
  std::snprintf(year, sizeof year, "%04d", static_cast<int>(date.year()));
  return names.LongDayName(std::chrono::weekday{std::chrono::sys_days{date}}) + "  " +
         TwoDigits(static_cast<int>(static_cast<unsigned>(date.day()))) + ". " +
         names.LongMonthName(date.month()) + " " + year;
}

std::string FormatDateWithWeek(TDateTime t, const LocaleNames& names) {
  // Near New Year the week can belong to the neighbouring year: 1 January 2021 shows [53].
  return FormatLongDate(t, names) + "  [" + std::to_string(WeekOfTheYear(t)) + "]";
}

}  // namespace mirvalo
