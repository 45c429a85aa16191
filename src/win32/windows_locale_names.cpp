/*
 * Asks Windows for the user's day names, month names and time separator once, in the constructor,
 * and keeps them as narrow strings. The lookups afterwards only index the arrays, so a locale
 * changed later is not noticed by an existing object.
 */
#include "windows_locale_names.h"

#include <windows.h>

#include "wide_text.h"

namespace mirvalo::win32 {

namespace {

std::string LocaleText(LCTYPE type, const char* fallback) {
  wchar_t buffer[128] = {};
  const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
  // The count includes the closing null: 0 means failure and 1 an empty text, and both take the
  // fallback. "Monday" comes back as 7, so 6 characters are converted.
  if (n <= 1) return fallback;
  return Narrow(std::wstring_view(buffer, static_cast<std::size_t>(n - 1)));
}

}  // namespace

WindowsLocaleNames::WindowsLocaleNames() {
  static constexpr const char* kDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                          "Friday", "Saturday", "Sunday"};
  static constexpr const char* kMonths[] = {"January", "February", "March",     "April",
                                            "May",     "June",     "July",      "August",
                                            "September", "October", "November", "December"};
  for (unsigned i = 0; i < days_.size(); ++i) days_[i] = LocaleText(LOCALE_SDAYNAME1 + i, kDays[i]);
  for (unsigned i = 0; i < months_.size(); ++i) {
    months_[i] = LocaleText(LOCALE_SMONTHNAME1 + i, kMonths[i]);
  }
  // The same rule as every platform: a unit sign is no separator.
  timeSeparator_ = TimeSeparatorOrColon(LocaleText(LOCALE_STIME, ":"));
}

std::string WindowsLocaleNames::LongDayName(std::chrono::weekday day) const {
  // Monday is 1 and Sunday 7 in ISO numbering, which gives 0 to 6.
  return days_[(day.iso_encoding() - 1) % 7];
}

std::string WindowsLocaleNames::LongMonthName(std::chrono::month month) const {
  // January gives (1 + 11) % 12 = 0, December 23 % 12 = 11.
  return months_[(static_cast<unsigned>(month) + 11) % 12];
}

}  // namespace mirvalo::win32
