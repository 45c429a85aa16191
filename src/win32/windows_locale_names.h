#pragma once
#include <array>
#include <string>

#include "core/clock/locale_names.h"

namespace mirvalo::win32 {

// The user's locale as the system reports it when the saver starts.
class WindowsLocaleNames final : public LocaleNames {
 public:
  WindowsLocaleNames();
  std::string LongDayName(std::chrono::weekday day) const override;
  std::string LongMonthName(std::chrono::month month) const override;
  std::string TimeSeparator() const override { return timeSeparator_; }

 private:
  std::array<std::string, 7> days_;  // Monday first
  std::array<std::string, 12> months_;
  std::string timeSeparator_;
};

}  // namespace mirvalo::win32
