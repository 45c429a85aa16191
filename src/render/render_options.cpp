/*
 * Turns command-line arguments into an Options, or throws UsageError at the first one it cannot
 * accept. ParseOptions walks the list once, splits off a value attached with '=', and passes the
 * text to the parser for that option. The numeric parsers share Number for strict digits and add
 * their own ranges and messages. Options not named keep their defaults, and a repeated option
 * overwrites the earlier value.
 */
#include "render_options.h"

#include <charconv>

namespace mirvalo {
namespace {

// from_chars would accept a leading minus, so the first character must be a digit. The whole text
// must be used up: "12px" gives nullopt, as does a number too large for long long.
std::optional<long long> Number(std::string_view text) {
  long long value = 0;
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

Size ParseSize(std::string_view text) {
  const std::string quoted = "'" + std::string(text) + "'";
  // Splits at the first 'x', so "800x600x2" leaves "600x2" as the height, which Number refuses.
  const auto x = text.find('x');
  const auto w = x == text.npos ? std::nullopt : Number(text.substr(0, x));
  const auto h = x == text.npos ? std::nullopt : Number(text.substr(x + 1));
  if (!w || !h) throw UsageError("malformed size " + quoted + ": expected WxH, e.g. 800x600");
  if (*w == 0 || *h == 0) throw UsageError("zero size " + quoted + ": both sides must be at least 1");
  // Compared as long long, before the casts to int below could cut a large value short.
  if (*w > kMaxSide || *h > kMaxSide)
    throw UsageError("size " + quoted + " has a side over " + std::to_string(kMaxSide));
  return {static_cast<int>(*w), static_cast<int>(*h)};
}

int ParseRadius(std::string_view text) {
  const std::string quoted = "'" + std::string(text) + "'";
  // Only a minus followed by a whole number counts as negative; "-abc" falls through to the
  // malformed message.
  if (!text.empty() && text.front() == '-' && Number(text.substr(1)))
    throw UsageError("negative radius " + quoted);
  const auto r = Number(text);
  if (!r) throw UsageError("malformed radius " + quoted + ": expected a whole number of pixels");
  if (*r > kMaxRadius) throw UsageError("radius " + quoted + " is over " + std::to_string(kMaxRadius));
  return static_cast<int>(*r);
}

int ParseDpi(std::string_view text) {
  const std::string quoted = "'" + std::string(text) + "'";
  const auto dpi = Number(text);
  if (!dpi) throw UsageError("malformed dpi " + quoted + ": expected a whole number, e.g. 144");
  if (*dpi < 1 || *dpi > kMaxDpi)
    throw UsageError("dpi " + quoted + " is outside 1 to " + std::to_string(kMaxDpi));
  return static_cast<int>(*dpi);
}

std::chrono::milliseconds ParseTime(std::string_view text) {
  const auto bad = [&] {
    return UsageError("malformed time '" + std::string(text) +
                      "': expected HH:MM:SS or HH:MM:SS.mmm, e.g. 10:08:30");
  };
  const bool withMs = text.size() == 12;
  // The length is tested first, which keeps the indexes 2, 5 and 8 inside the text.
  if ((text.size() != 8 && !withMs) || text[2] != ':' || text[5] != ':' || (withMs && text[8] != '.'))
    throw bad();
  const auto field = [&](std::size_t at, std::size_t length, long long max) {
    const auto v = Number(text.substr(at, length));
    if (!v || *v > max) throw bad();
    return *v;
  };
  using namespace std::chrono;
  // "10:08:30" gives 36,000,000 + 480,000 + 30,000 = 36,510,000 ms.
  return hours(field(0, 2, 23)) + minutes(field(3, 2, 59)) + seconds(field(6, 2, 59)) +
         milliseconds(withMs ? field(9, 3, 999) : 0);
}

}  // namespace

Options ParseOptions(const std::vector<std::string_view>& arguments) {
  const std::size_t argc = arguments.size();
  Options o;
  for (std::size_t i = 0; i < argc; ++i) {
    std::string_view arg = arguments[i];
    std::optional<std::string_view> attached;
    // Only the first '=' splits, so "--out=a=b" names the path "a=b".
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != arg.npos) {
      attached = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const auto value = [&]() -> std::string_view {
      if (attached) return *attached;
      if (i + 1 >= argc) throw UsageError("option " + std::string(arg) + " needs a value");
      // Moves the loop's own index on, so the next argument is consumed whatever it looks like:
      // "--out --hold" writes to "--hold".
      return arguments[++i];
    };
    const auto flag = [&] {
      if (attached) throw UsageError("option " + std::string(arg) + " takes no value");
    };
    if (arg == "--size") {
      o.size = ParseSize(value());
    } else if (arg == "--radius") {
      o.radius = ParseRadius(value());
    } else if (arg == "--dpi") {
      o.dpi = ParseDpi(value());
    } else if (arg == "--time") {
      o.time = ParseTime(value());
    } else if (arg == "--out") {
      o.out = std::string(value());
      if (o.out->empty()) throw UsageError("empty output path");
    } else if (arg == "--hold") {
      flag();
      o.hold = true;
    } else if (arg == "--ops") {
      flag();
      o.ops = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad argument later in the list still throws.
      o.help = true;
    } else {
      throw UsageError("unknown option '" + std::string(arg) + "' (try --help)");
    }
  }
  return o;
}

}  // namespace mirvalo
