#include "posix_locale_names.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace mirvalo::posix {
namespace {

bool IsAscii(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Nothing when the text is not in that character set or iconv does not
// know it: a name that cannot be shown right is not shown at all.
std::optional<std::string> ToUtf8(const std::string& text, const char* codeset) {
  if (IsAscii(text) || std::strcmp(codeset, "UTF-8") == 0) return text;
  iconv_t cd = iconv_open("UTF-8", codeset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(text.size() * 4, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* dst = out.data();
  std::size_t outLeft = out.size();
  const std::size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// A locale_t that owns itself.
class LocaleHandle {
 public:
  explicit LocaleHandle(const std::string& name)
      : handle_(newlocale(LC_ALL_MASK, name.c_str(), nullptr)) {
    if (handle_ == nullptr) handle_ = newlocale(LC_ALL_MASK, "C", nullptr);
  }
  ~LocaleHandle() {
    if (handle_ != nullptr) freelocale(handle_);
  }
  LocaleHandle(const LocaleHandle&) = delete;
  LocaleHandle& operator=(const LocaleHandle&) = delete;
  locale_t get() const { return handle_; }

 private:
  locale_t handle_;
};

const char* NonEmpty(const char* value) { return value != nullptr && *value != '\0' ? value : nullptr; }

}  // namespace

std::string TimeLocaleName(const char* lcAll, const char* lcTime, const char* lang) {
  for (const char* name : {lcAll, lcTime, lang})
    if (NonEmpty(name)) return name;
  return "C";
}

std::string SeparatorBetweenHourAndMinute(const std::string& formattedTime) {
  for (std::size_t minute = formattedTime.find("14"); minute != std::string::npos;
       minute = formattedTime.find("14", minute + 1)) {
    std::size_t start = minute;
    while (start > 0 && !std::isdigit(static_cast<unsigned char>(formattedTime[start - 1])))
      --start;
    if (start > 0 && start < minute) return formattedTime.substr(start, minute - start);
  }
  return {};
}

PosixLocaleNames::PosixLocaleNames(const std::string& localeName) {
  const EnglishLocaleNames english;
  for (unsigned d = 0; d < 7; ++d) days_[d] = english.LongDayName(std::chrono::weekday{d});
  for (unsigned m = 1; m <= 12; ++m) months_[m - 1] = english.LongMonthName(std::chrono::month{m});

  // Every category of this locale object is LC_TIME's locale, so that
  // CODESET names the character set in which the names are stored.
  const std::string timeLocale =
      localeName.empty() ? TimeLocaleName(std::getenv("LC_ALL"), std::getenv("LC_TIME"),
                                          std::getenv("LANG"))
                         : localeName;
  const LocaleHandle locale(timeLocale);
  if (locale.get() == nullptr) return;  // not even the C locale: English
  const char* codeset = nl_langinfo_l(CODESET, locale.get());

  for (int d = 0; d < 7; ++d) {
    if (auto name = ToUtf8(nl_langinfo_l(DAY_1 + d, locale.get()), codeset)) days_[d] = *name;
  }
  for (int m = 0; m < 12; ++m) {
    // The stand-alone (nominative) name where the locale has both, as
    // Windows gives a long month name; the other form is the genitive.
#ifdef ALTMON_1
    const char* name = nl_langinfo_l(ALTMON_1 + m, locale.get());
    if (name == nullptr || *name == '\0') name = nl_langinfo_l(MON_1 + m, locale.get());
#else
    const char* name = nl_langinfo_l(MON_1 + m, locale.get());
#endif
    if (auto converted = ToUtf8(name, codeset)) months_[m] = *converted;
  }

  // The separator as the locale writes a time: 13:14:15 formatted with
  // the locale's own time format, then held to what a separator can be.
  struct tm sample {};
  sample.tm_hour = 13;
  sample.tm_min = 14;
  sample.tm_sec = 15;
  sample.tm_mday = 1;
  sample.tm_year = 100;
  char buf[128];
  const std::size_t n = strftime_l(buf, sizeof buf, "%X", &sample, locale.get());
  const auto formatted = ToUtf8(std::string(buf, n), codeset);
  timeSeparator_ = TimeSeparatorOrColon(formatted ? SeparatorBetweenHourAndMinute(*formatted) : "");
}

std::string PosixLocaleNames::LongDayName(std::chrono::weekday day) const {
  return days_[day.c_encoding()];
}

std::string PosixLocaleNames::LongMonthName(std::chrono::month month) const {
  return months_[static_cast<unsigned>(month) - 1];
}

}  // namespace mirvalo::posix
