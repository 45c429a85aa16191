/*
 * Runs a table of locale separators through TimeSeparatorOrColon: punctuation and blanks come back
 * unchanged, while unit signs, digits, control characters and broken UTF-8 are answered with a
 * colon.
 */
#include "core/clock/locale_names.h"

#include <gtest/gtest.h>

namespace mirvalo {
namespace {

struct SeparatorCase {
  const char* locales;
  const char* separator;
  const char* used;
};

TEST(TimeSeparatorOrColonTest, TakesPunctuationAndRefusesUnitSigns) {
  const SeparatorCase cases[] = {
      {"most", ":", ":"},
      {"Finnish, Danish", ".", "."},
      {"a blank", " ", " "},
      {"narrow no-break space", "\xE2\x80\xAF", "\xE2\x80\xAF"},
      {"none given", "", ":"},
      {"Japanese hour sign", "\xE6\x99\x82", ":"},
      {"Chinese hour sign", "\xE6\x97\xB6", ":"},
      {"French 'h'", " h ", ":"},
      {"a digit", "1", ":"},
      {"a control character", "\t", ":"},
      {"a broken UTF-8 sequence", "\xE6\x99", ":"},
      {"a whole format", "%H:%M:%S %p ", ":"},
  };
  // The locale names serve as failure labels; the function is given nothing but the separator's
  // bytes.
  for (const SeparatorCase& c : cases)
    EXPECT_EQ(TimeSeparatorOrColon(c.separator), c.used) << c.locales;
}

}  // namespace
}  // namespace mirvalo
