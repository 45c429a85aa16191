/*
 * Turns the command line and XSCREENSAVER_WINDOW into a StartRequest, so that main can answer
 * help, version or a bad id before a display is opened. ReadStartRequest sorts by the first
 * argument and passes window ids from either source through ParseWindowId. What it does not
 * recognise comes back in the default Saver form.
 */
#include "start_request.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace mirvalo::posix {
namespace {

// Of a bad window id, as much as an error line shows: enough to recognise
// it, not a screenful.
constexpr std::size_t kShownIdLength = 40;

std::string Shown(const std::string& given) {
  if (given.size() <= kShownIdLength) return given;
  return given.substr(0, kShownIdLength) + "...";
}

bool IsOption(const std::string& argument, const char* name) {
  return argument == std::string("-") + name || argument == std::string("--") + name;
}

}  // namespace

bool ParseWindowId(const char* text, unsigned long& id) {
  if (text == nullptr) return false;
  // Checked by hand first: strtoull would also take leading blanks, a sign,
  // an empty number, and a leading 0 as octal.
  const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  // With the prefix skipped, a bare "0x" leaves no digits and is refused, while "010" is read in
  // base 10 as 10.
  const char* digits = hex ? text + 2 : text;
  if (*digits == '\0') return false;
  for (const char* c = digits; *c != '\0'; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    if (!(hex ? std::isxdigit(u) : std::isdigit(u))) return false;
  }
  // strtoull sets errno on overflow but does not clear it on success, so an older ERANGE would
  // refuse a good id.
  errno = 0;
  const unsigned long long value = std::strtoull(digits, nullptr, hex ? 16 : 10);
  if (errno == ERANGE || value == 0 || value > 0xFFFFFFFFull) return false;
  // Written only on success: after a refusal the caller's value stands.
  id = static_cast<unsigned long>(value);
  return true;
}

StartRequest ReadStartRequest(const std::vector<std::string>& arguments,
                              const char* environmentWindow) {
  unsigned long id = 0;
  // Also covers an empty list, so that arguments[1] exists below. A variable that is unset or
  // holds no valid id gives the Saver form.
  if (arguments.size() <= 1) {
    if (ParseWindowId(environmentWindow, id)) return {StartRequest::Form::Window, id, {}};
    return {};
  }
  const std::string& first = arguments[1];
  if (IsOption(first, "window-id")) {
    // `given` stays empty here, by which main tells a missing id from a malformed one.
    if (arguments.size() < 3) return {StartRequest::Form::BadWindowId, 0, {}};
    if (!ParseWindowId(arguments[2].c_str(), id))
      return {StartRequest::Form::BadWindowId, 0, Shown(arguments[2])};
    return {StartRequest::Form::Window, id, {}};
  }
  if (IsOption(first, "root")) {
    // Unlike a bad -window-id, an unusable variable is no error here: the root window is taken
    // instead.
    if (ParseWindowId(environmentWindow, id)) return {StartRequest::Form::Window, id, {}};
    return {StartRequest::Form::Root, 0, {}};
  }
  // "-h" is compared directly because IsOption would accept "--h" as well.
  if (first == "-h" || IsOption(first, "help")) return {StartRequest::Form::Help, 0, {}};
  if (IsOption(first, "version")) return {StartRequest::Form::Version, 0, {}};
  return {};
}

std::string UsageText(const std::string& program) {
  return "Usage: " + program + " /S\n"
         "       " + program + " -root\n"
         "       " + program + " -window-id ID\n"
         "       " + program + " --help | --version\n"
         "\n"
         "A large analogue clock on every monitor.\n"
         "\n"
         "  /S              run the screen saver on every monitor until Esc, a left\n"
         "                  click on the clock, or a click on the link; on Wayland\n"
         "                  when WAYLAND_DISPLAY is set (the layer shell where the\n"
         "                  compositor has it, full-screen windows elsewhere), on X\n"
         "                  otherwise; a second /S while one runs ends at once\n"
         "  -root           draw the clock into XScreenSaver's window (the one that\n"
         "                  XSCREENSAVER_WINDOW names), or into the root window (X)\n"
         "  -window-id ID   draw the clock into the X window ID (decimal or 0x...)\n"
         "  -h, --help      show this text\n"
         "  --version       show the version\n"
         "\n"
         "Only the first argument counts. Any other start ends at once.\n"
         "From swayidle (the & lets it go on while the clock shows):\n"
         "  swayidle -w timeout 300 'mirvalo /S &' timeout 600 'swaylock -f' \\\n"
         "    before-sleep 'swaylock -f'\n"
         "From hypridle: a listener with on-timeout = mirvalo /S & (see mirvalo(6))\n"
         "The weekday and month names and the time separator come from LC_TIME.\n";
}

}  // namespace mirvalo::posix
