/*
 * English day and month names, looked up in constant tables by the calendar value's number.
 */
#include "locale_names.h"

#include <array>

namespace mirvalo {

std::string EnglishLocaleNames::LongDayName(std::chrono::weekday day) const {
  static constexpr std::array<const char*, 7> kNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
  // c_encoding counts from Sunday = 0 to Saturday = 6, the table's order; the day must be ok().
  return kNames[day.c_encoding()];
}

std::string EnglishLocaleNames::LongMonthName(std::chrono::month month) const {
  static constexpr std::array<const char*, 12> kNames{
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  // Months count from 1, so March (3) reads entry 2.
  return kNames[static_cast<unsigned>(month) - 1];
}

}  // namespace mirvalo
