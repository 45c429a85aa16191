/*
 * Checks the weekday names, month names and time separator that PosixLocaleNames takes from the
 * system's locales, and how TimeLocaleName picks a locale from three candidates. The parameterized
 * test puts a case's locales into the environment, builds the names from it and compares them with
 * the expected UTF-8 text. The environment has to be set before the names are built, and it is put
 * back when the test ends, so that no case affects the next.
 */
#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "linux/posix_locale_names.h"

namespace mirvalo::posix {
namespace {

using std::chrono::December;
using std::chrono::March;
using std::chrono::Thursday;

// Tries to build the locale and drops it again; newlocale leaves the process's current locale as
// it was.
bool Known(const std::string& name) {
  locale_t l = newlocale(LC_ALL_MASK, name.c_str(), nullptr);
  if (l == nullptr) return false;
  freelocale(l);
  return true;
}

// Sets environment variables for one test and puts back what was there.
class ScopedEnvironment {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // Copies the old value, since setenv may invalidate the pointer getenv gave. An empty optional
    // records that the variable was unset, which differs from set but empty.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    // Newest first, so that a variable set twice ends with its first value: going from a to b to c
    // saves a, then b, and restores b, then a.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first, it->second->c_str(), 1);
      } else {
        unsetenv(it->first);
      }
    }
  }

 private:
  // Holds the variable names as bare pointers, so they must outlive this object; string literals
  // do.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct LocaleCase {
  const char* lcTime;  // the user's LC_TIME
  const char* lcCtype;  // and LC_CTYPE, which must not matter
  const char* thursday;
  const char* march;
  const char* december;
  const char* separator;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
  *os << "LC_TIME=" << c.lcTime << " LC_CTYPE=" << c.lcCtype;
}

class PosixLocaleNamesTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(PosixLocaleNamesTest, GivesTheLocalesNamesInUtf8AndItsSeparator) {
  const LocaleCase& c = GetParam();
  // Both locales must be installed, or a mixed case would not test what it says.
  for (const char* name : {c.lcTime, c.lcCtype})
    if (!Known(name)) GTEST_SKIP() << name << " is not available";
  ScopedEnvironment environment;
  // LC_ALL would override LC_TIME if the user had it set. LANG gets the LC_CTYPE locale, so in the
  // mixed cases names taken from either of them come out in the wrong language.
  environment.Set("LC_ALL", nullptr);
  environment.Set("LANG", c.lcCtype);
  environment.Set("LC_CTYPE", c.lcCtype);
  environment.Set("LC_TIME", c.lcTime);
  const PosixLocaleNames names("");
  EXPECT_EQ(names.LongDayName(Thursday), c.thursday);
  EXPECT_EQ(names.LongMonthName(March), c.march);
  EXPECT_EQ(names.LongMonthName(December), c.december);
  EXPECT_EQ(names.TimeSeparator(), c.separator);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, PosixLocaleNamesTest,
    ::testing::Values(
        LocaleCase{"C", "C", "Thursday", "March", "December", ":"},
        // A 12-hour time format: the separator still comes out.
        LocaleCase{"en_US.UTF-8", "en_US.UTF-8", "Thursday", "March", "December", ":"},
        LocaleCase{"de_DE.UTF-8", "de_DE.UTF-8", "Donnerstag", "März", "Dezember", ":"},
        // Names stored in Latin-1 come out as UTF-8.
        LocaleCase{"de_DE.ISO-8859-1", "de_DE.ISO-8859-1", "Donnerstag", "März", "Dezember",
                   ":"},
        LocaleCase{"fi_FI.UTF-8", "fi_FI.UTF-8", "torstai", "maaliskuu", "joulukuu", "."},
        // The stand-alone month name, not the genitive "prosince".
        LocaleCase{"cs_CZ.UTF-8", "cs_CZ.UTF-8", "Čtvrtek", "březen", "prosinec", ":"},
        // Times written with unit signs (13時14分15秒) have no separator.
        LocaleCase{"ja_JP.UTF-8", "ja_JP.UTF-8", "木曜日", "3月", "12月", ":"},
        LocaleCase{"zh_CN.UTF-8", "zh_CN.UTF-8", "星期四", "三月", "十二月", ":"},
        LocaleCase{"ar_EG.UTF-8", "ar_EG.UTF-8", "الخميس", "مارس", "ديسمبر", ":"},
        // LC_TIME's character set converts the names, not LC_CTYPE's.
        LocaleCase{"de_DE.ISO-8859-1", "en_US.UTF-8", "Donnerstag", "März", "Dezember", ":"},
        LocaleCase{"ja_JP.UTF-8", "de_DE.ISO-8859-1", "木曜日", "3月", "12月", ":"}));

// No skip here: the locale is meant to be missing, and the names must still be usable.
TEST(PosixLocaleNamesFallbackTest, AnUnknownLocaleGivesTheCLocalesNames) {
  const PosixLocaleNames names("xx_YY.NOSUCH");
  EXPECT_EQ(names.LongDayName(std::chrono::Sunday), "Sunday");
  EXPECT_EQ(names.LongMonthName(std::chrono::January), "January");
  EXPECT_EQ(names.TimeSeparator(), ":");
}

// The first candidate that is neither null nor empty wins, and C is the answer when none is left.
TEST(TimeLocaleNameTest, FollowsThePrecedenceOfTheEnvironment) {
  EXPECT_EQ(TimeLocaleName("fi_FI.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"), "fi_FI.UTF-8");
  EXPECT_EQ(TimeLocaleName("", "de_DE.UTF-8", "en_US.UTF-8"), "de_DE.UTF-8");
  EXPECT_EQ(TimeLocaleName(nullptr, nullptr, "en_US.UTF-8"), "en_US.UTF-8");
  EXPECT_EQ(TimeLocaleName(nullptr, "", ""), "C");
}

}  // namespace
}  // namespace mirvalo::posix
