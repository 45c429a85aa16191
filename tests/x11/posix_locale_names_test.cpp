#include <gtest/gtest.h>
#include <locale.h>

#include "posix_locale_names.h"

namespace mirvalo::x11 {
namespace {

using std::chrono::December;
using std::chrono::March;
using std::chrono::Thursday;

struct LocaleCase {
  const char* locale;
  const char* thursday;
  const char* march;
  const char* december;
  const char* separator;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.locale; }

class PosixLocaleNamesTest : public ::testing::TestWithParam<LocaleCase> {};

bool Known(const char* name) {
  locale_t l = newlocale(LC_ALL_MASK, name, nullptr);
  if (l == nullptr) return false;
  freelocale(l);
  return true;
}

TEST_P(PosixLocaleNamesTest, GivesTheLocalesNamesInUtf8) {
  const LocaleCase& c = GetParam();
  if (!Known(c.locale)) GTEST_SKIP() << c.locale << " is not available";
  const PosixLocaleNames names(c.locale);
  EXPECT_EQ(names.LongDayName(Thursday), c.thursday);
  EXPECT_EQ(names.LongMonthName(March), c.march);
  EXPECT_EQ(names.LongMonthName(December), c.december);
  EXPECT_EQ(names.TimeSeparator(), c.separator);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, PosixLocaleNamesTest,
    ::testing::Values(
        LocaleCase{"C", "Thursday", "March", "December", ":"},
        // A 12-hour time format: the separator still comes out.
        LocaleCase{"en_US.UTF-8", "Thursday", "March", "December", ":"},
        // Names stored in Latin-1 come out as UTF-8.
        LocaleCase{"de_DE.ISO-8859-1", "Donnerstag", "M\xC3\xA4rz", "Dezember", ":"},
        LocaleCase{"fi_FI.UTF-8", "torstai", "maaliskuu", "joulukuu", "."},
        // The stand-alone month name, not the genitive "prosince".
        LocaleCase{"cs_CZ.UTF-8", "\xC4\x8Ctvrtek", "b\xC5\x99" "ezen", "prosinec", ":"}));

TEST(PosixLocaleNamesFallbackTest, AnUnknownLocaleGivesTheCLocalesNames) {
  const PosixLocaleNames names("xx_YY.NOSUCH");
  EXPECT_EQ(names.LongDayName(std::chrono::Sunday), "Sunday");
  EXPECT_EQ(names.LongMonthName(std::chrono::January), "January");
  EXPECT_EQ(names.TimeSeparator(), ":");
}

}  // namespace
}  // namespace mirvalo::x11
