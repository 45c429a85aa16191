#pragma once
#include <array>
#include <string>

#include "core/clock/locale_names.h"

namespace mirvalo::posix {

// Weekday and month names and the time separator of a C library locale's
// LC_TIME category, read once and converted to UTF-8 from LC_TIME's own
// character set (which need not be LC_CTYPE's).
class PosixLocaleNames final : public LocaleNames {
 public:
  // `localeName` as setlocale takes it; "" means the user's LC_TIME as the
  // environment gives it (LC_ALL, else LC_TIME, else LANG). A locale the
  // C library does not know gives the C locale's names.
  explicit PosixLocaleNames(const std::string& localeName);

  std::string LongDayName(std::chrono::weekday day) const override;
  std::string LongMonthName(std::chrono::month month) const override;
  std::string TimeSeparator() const override { return timeSeparator_; }

 private:
  std::array<std::string, 7> days_;  // Sunday first
  std::array<std::string, 12> months_;
  std::string timeSeparator_ = ":";
};

// The name of the locale that LC_TIME takes from the environment: the first
// of LC_ALL, LC_TIME and LANG that is set and not empty, else "C".
std::string TimeLocaleName(const char* lcAll, const char* lcTime, const char* lang);

// The text between the hour and the minute of a formatted time such as
// "13:14:15" or "01.14.15 PM", given that the minute reads "14"; empty
// when the text holds no such pair.
std::string SeparatorBetweenHourAndMinute(const std::string& formattedTime);

}  // namespace mirvalo::posix
