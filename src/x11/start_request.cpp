/*
 * Turns the command line into a StartRequest by looking at its first argument. The environment's
 * window id serves an empty command line and takes precedence over the root window for -root. Ids
 * from either source go through ParseWindowId, so a request of the form Window carries a nonzero
 * id of at most 32 bits. An unrecognised first argument gives a default-constructed request.
 */
#include "start_request.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace mirvalo::x11 {
namespace {

bool IsOption(const std::string& argument, const char* name) {
  return argument == std::string("-") + name || argument == std::string("--") + name;
}

}  // namespace

bool ParseWindowId(const char* text, unsigned long& id) {
  // strtoul alone would take leading blanks, a sign and an empty number.
  if (text == nullptr || !std::isdigit(static_cast<unsigned char>(*text))) return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so a stale ERANGE would
  // reject a good number.
  errno = 0;
  // Base 0 goes by the prefix: 0x1F and 31 both give 31, and so does 037, read as octal.
  const unsigned long long value = std::strtoull(text, &end, 0);
  // Text left over after the number, as in 12ab, is refused, and so are zero and anything beyond
  // 32 bits; id then keeps its old value.
  if (*end != '\0' || errno == ERANGE || value == 0 || value > 0xFFFFFFFFull) return false;
  id = static_cast<unsigned long>(value);
  return true;
}

StartRequest ReadStartRequest(const std::vector<std::string>& arguments,
                              const char* environmentWindow) {
  unsigned long id = 0;
  if (arguments.size() <= 1) {
    if (ParseWindowId(environmentWindow, id)) return {StartRequest::Form::Window, id, {}};
    return {};
  }
  const std::string& first = arguments[1];
  if (IsOption(first, "window-id")) {
    // Entry 0 is the program and entry 1 the option, so the id needs a third entry.
    if (arguments.size() < 3) return {StartRequest::Form::BadWindowId, 0, {}};
    if (!ParseWindowId(arguments[2].c_str(), id))
      return {StartRequest::Form::BadWindowId, 0, arguments[2]};
    return {StartRequest::Form::Window, id, {}};
  }
  if (IsOption(first, "root")) {
    if (ParseWindowId(environmentWindow, id)) return {StartRequest::Form::Window, id, {}};
    return {StartRequest::Form::Root, 0, {}};
  }
  // Compared directly, because IsOption would accept --h too.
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
         "                  when WAYLAND_DISPLAY names a compositor with the layer\n"
         "                  shell (sway, Hyprland, KDE Plasma...), on X otherwise;\n"
         "                  a second /S while one runs ends at once\n"
         "  -root           draw the clock into XScreenSaver's window (the one that\n"
         "                  XSCREENSAVER_WINDOW names), or into the root window (X)\n"
         "  -window-id ID   draw the clock into the X window ID (decimal or 0x...)\n"
         "  -h, --help      show this text\n"
         "  --version       show the version\n"
         "\n"
         "Only the first argument counts. Any other start ends at once.\n"
         "From swayidle: swayidle -w timeout 300 'mirvalo /S'\n"
         "The weekday and month names and the time separator come from LC_TIME.\n";
}

}  // namespace mirvalo::x11
