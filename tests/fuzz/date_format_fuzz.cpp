// The date panel's texts and the clock's time of day for any TDateTime:
// huge, negative, NaN and infinite values included.
#include <cstddef>
#include <cstdint>
#include <chrono>
#include <cstring>
#include <string>

#include "core/clock/date_time.h"
#include "fuzz_input.h"
#include "core/clock/locale_names.h"
#include "core/clock/time_format.h"

using namespace mirvalo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  const auto bits = in.Take<std::uint64_t>();
  TDateTime t;
  std::memcpy(&t, &bits, sizeof t);
  const int minutes = in.Take<std::int32_t>();

  const TimeOfDay tod = DecodeTime(t);
  if (tod.hour < 0 || tod.hour > 23 || tod.minute < 0 || tod.minute > 59 || tod.second < 0 ||
      tod.second > 59 || tod.millisecond < 0 || tod.millisecond > 999)
    fuzz::Fail("time of day out of range");
  const int week = WeekOfTheYear(t);
  if (week < 1 || week > 53) fuzz::Fail("week number out of range");
  const auto date = DateOf(t);
  if (!date.ok()) fuzz::Fail("not a calendar date");
  // Far dates stop at the calendar's ends rather than wrapping round.
  const std::chrono::sys_days epoch{std::chrono::year{1899} / std::chrono::December / 30};
  if ((t > 0 && std::chrono::sys_days{date} < epoch) || (t < 0 && std::chrono::sys_days{date} > epoch))
    fuzz::Fail("date on the wrong side of day 0");

  const EnglishLocaleNames names;
  if (FormatDigitalTime(t, names).size() != 8) fuzz::Fail("digital time not hh:nn:ss");
  const std::string withWeek = FormatDateWithWeek(t, names);
  if (withWeek.find("  [" + std::to_string(week) + "]") == std::string::npos)
    fuzz::Fail("week missing from the date panel");
  (void)IncMinute(t, minutes);
  return 0;
}
