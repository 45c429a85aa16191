#pragma once
#include <chrono>
#include <string>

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

// English names and ":"; what tests and the headless renderer use.
class EnglishLocaleNames final : public LocaleNames {
 public:
  std::string LongDayName(std::chrono::weekday day) const override;
  std::string LongMonthName(std::chrono::month month) const override;
  std::string TimeSeparator() const override { return ":"; }
};

}  // namespace mirvalo
