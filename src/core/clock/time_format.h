#pragma once
#include <string>

#include "date_time.h"
#include "locale_names.h"

namespace mirvalo {

// "hh:nn:ss" with the locale's time separator.
std::string FormatDigitalTime(TDateTime t, const LocaleNames& names);

// "dddd  dd. mmmm yyyy": weekday, two spaces, day and a full stop, month, year.
std::string FormatLongDate(TDateTime t, const LocaleNames& names);

// The date panel's text: the long date, "  [", the ISO week number, "]".
std::string FormatDateWithWeek(TDateTime t, const LocaleNames& names);

}  // namespace mirvalo
