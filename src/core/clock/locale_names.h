#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace mirvalo {

// The names that the user's locale gives the date and time, supplied by
// the platform. Texts are UTF-8.
class LocaleNames {
 public:
  virtual ~LocaleNames() = default;
  virtual std::string LongDayName(std::chrono::weekday day) const = 0;
  virtual std::string LongMonthName(std::chrono::month month) const = 0;
  virtual std::string TimeSeparator() const = 0;
};

// The separator that the digital time "hh:nn:ss" puts between its two-digit
// fields: the locale's own where it has one, ":" otherwise. A locale that
// writes a time with unit signs ("13時14分15秒", "13 h 14") has no
// separator: only punctuation and blanks (UTF-8) count as one.
std::string TimeSeparatorOrColon(std::string_view localeSeparator);

// English names and ":"; what tests and the headless renderer use.
class EnglishLocaleNames final : public LocaleNames {
 public:
  std::string LongDayName(std::chrono::weekday day) const override;
  std::string LongMonthName(std::chrono::month month) const override;
  std::string TimeSeparator() const override { return ":"; }
};

}  // namespace mirvalo
