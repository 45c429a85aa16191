/*
 * Checks the Windows locale names and clock against the system's own answers at run time, so the
 * expected values follow the user's locale and time zone.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>

#include "core/clock/date_time.h"
#include "win32/wide_text.h"
#include "win32/win32_environment.h"

namespace mirvalo::win32 {
namespace {

std::string SystemText(LCTYPE type) {
  wchar_t buffer[128] = {};
  // The returned length counts the closing null, hence n - 1; a failed call returns 0 and gives
  // empty text.
  const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
  return Narrow(std::wstring_view(buffer, n > 0 ? static_cast<std::size_t>(n - 1) : 0));
}

// The system numbers its day names from Monday, the calendar from Sunday.
TEST(WindowsLocaleNames, NamesComeFromTheMatchingLocaleEntries) {
  using namespace std::chrono;
  const WindowsLocaleNames names;
  // Sunday, 0 in chrono, belongs to entry 7, so it checks the wrap.
  const struct {
    weekday day;
    LCTYPE entry;
  } days[] = {{Monday, LOCALE_SDAYNAME1}, {Saturday, LOCALE_SDAYNAME6}, {Sunday, LOCALE_SDAYNAME7}};
  for (const auto& d : days) EXPECT_EQ(names.LongDayName(d.day), SystemText(d.entry));
  const struct {
    month m;
    LCTYPE entry;
  } months[] = {{January, LOCALE_SMONTHNAME1}, {December, LOCALE_SMONTHNAME12}};
  for (const auto& m : months) EXPECT_EQ(names.LongMonthName(m.m), SystemText(m.entry));
  EXPECT_EQ(names.TimeSeparator(), TimeSeparatorOrColon(SystemText(LOCALE_STIME)));
}

TEST(Win32Environment, NowIsTheLocalDateAndTime) {
  const Win32Environment environment;
  SYSTEMTIME before{};
  // Two readings enclose Now: if both show the same minute, its date, hour and minute must agree
  // with them. Otherwise 10:59 before could meet 11:00 from Now, a mismatch that proves nothing.
  GetLocalTime(&before);
  const TDateTime now = environment.Now();
  SYSTEMTIME after{};
  GetLocalTime(&after);
  ASSERT_EQ(before.wMinute, after.wMinute) << "the minute turned over; run again";

  const std::chrono::year_month_day date = DateOf(now);
  EXPECT_EQ(static_cast<int>(date.year()), before.wYear);
  EXPECT_EQ(static_cast<unsigned>(date.month()), before.wMonth);
  EXPECT_EQ(static_cast<unsigned>(date.day()), before.wDay);
  const TimeOfDay t = DecodeTime(now);
  EXPECT_EQ(t.hour, before.wHour);
  EXPECT_EQ(t.minute, before.wMinute);
}

}  // namespace
}  // namespace mirvalo::win32
