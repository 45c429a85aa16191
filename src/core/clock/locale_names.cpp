#include "locale_names.h"

#include <array>
#include <cctype>

namespace mirvalo {

std::string TimeSeparatorOrColon(std::string_view separator) {
  // Long enough for a no-break space around a punctuation mark, no longer.
  if (separator.empty() || separator.size() > 8) return ":";
  for (std::size_t i = 0; i < separator.size();) {
    const auto c = static_cast<unsigned char>(separator[i]);
    if (c < 0x80) {
      const bool punctuationOrBlank = c == ' ' || (c > ' ' && c < 0x7F && !std::isalnum(c));
      if (!punctuationOrBlank) return ":";
      ++i;
    } else if (separator.substr(i, 2) == "\xC2\xA0") {  // no-break space
      i += 2;
    } else if (separator.substr(i, 3) == "\xE2\x80\xAF") {  // narrow no-break space
      i += 3;
    } else {
      return ":";  // a letter, an ideograph, a digit of another script ...
    }
  }
  return std::string(separator);
}

std::string EnglishLocaleNames::LongDayName(std::chrono::weekday day) const {
  static constexpr std::array<const char*, 7> kNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
  return kNames[day.c_encoding()];
}

std::string EnglishLocaleNames::LongMonthName(std::chrono::month month) const {
  static constexpr std::array<const char*, 12> kNames{
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  return kNames[static_cast<unsigned>(month) - 1];
}

}  // namespace mirvalo
