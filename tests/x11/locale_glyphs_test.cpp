/*
 * Checks that the installed fonts can draw the date panel's text in several languages. For each
 * locale, dates that go through the weekdays and months are formatted with that locale's names,
 * laid out by Pango in the panel's font, and searched for characters without a glyph. One such
 * character fails the test, and the message shows the text it came from.
 */
#include <gtest/gtest.h>
#include <locale.h>
#include <pango/pangocairo.h>

#include <string>

#include "cairo/cairo_canvas.h"
#include "core/clock/date_time.h"
#include "core/clock/layout.h"
#include "linux/posix_locale_names.h"
#include "core/clock/time_format.h"

namespace mirvalo::posix {
namespace {

// The date panel's text in the user's language must come out in letters,
// not in boxes: the fonts that the installation asks for cover it.
int UnknownGlyphs(const std::string& text) {
  // Nothing is painted: the tiny surface only supplies the context a layout needs, so text wider
  // than 8 pixels is counted in full.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, FontFamilyFor(layout::kPanelFont.name).c_str());
  // Pango counts in units of 1/PANGO_SCALE, so the pixel height is multiplied by it.
  pango_font_description_set_absolute_size(description, layout::kPanelFont.heightPx * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_layout_set_text(layout, text.c_str(), -1);
  // Asking for the count makes Pango lay the text out, fallback fonts included, so the font and
  // text must be set before.
  const int unknown = pango_layout_get_unknown_glyphs_count(layout);
  pango_font_description_free(description);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return unknown;
}

// Takes a valid calendar date; local time keeps any time zone from moving it to another day.
TDateTime Noon(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  const local_days date{std::chrono::year{year} / month / day};
  return ToDateTime(local_time<milliseconds>(date + hours{12}));
}

class LocaleGlyphsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LocaleGlyphsTest, ThePanelsDateHasAGlyphForEveryCharacter) {
  // Only a probe. Without the skip, a missing locale would fall back to the C locale's English
  // names and pass without testing its own script.
  locale_t known = newlocale(LC_ALL_MASK, GetParam(), nullptr);
  if (known == nullptr) GTEST_SKIP() << GetParam() << " is not available";
  freelocale(known);
  const PosixLocaleNames names(GetParam());
  // Every weekday and month name once: 1 to 7 January and the 1st of each month.
  for (int day = 1; day <= 7; ++day) {
    const std::string text = FormatDateWithWeek(Noon(2026, 1, static_cast<unsigned>(day)), names);
    EXPECT_EQ(UnknownGlyphs(text), 0) << text;
  }
  for (int month = 1; month <= 12; ++month) {
    const std::string text = FormatDateWithWeek(Noon(2026, static_cast<unsigned>(month), 1), names);
    EXPECT_EQ(UnknownGlyphs(text), 0) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleGlyphsTest,
                         ::testing::Values("de_DE.UTF-8", "cs_CZ.UTF-8", "ja_JP.UTF-8",
                                           "zh_CN.UTF-8", "ar_EG.UTF-8"));

}  // namespace
}  // namespace mirvalo::posix
