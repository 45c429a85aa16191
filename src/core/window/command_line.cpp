/*
 * Splits a raw command line into arguments and decides from them whether saver mode is on. The
 * text form of IsSaverMode splits first, then asks the list form, which compares the second
 * element in capitals, so "/s" counts too.
 */
#include "command_line.h"

namespace mirvalo {
namespace {

// Blanks and control characters both separate arguments.
bool IsSeparator(char c) {
  const auto u = static_cast<unsigned char>(c);
  // NUL is left out because it ends the line in the loops below.
  return u >= 1 && u <= 32;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  const std::size_t n = line.size();
  auto at = [&](std::size_t k) { return k < n ? line[k] : '\0'; };
  while (true) {
    // Separators, and empty "" pairs in front of an argument, are skipped.
    while (true) {
      while (i < n && IsSeparator(line[i])) ++i;
      // An empty pair here yields no argument: a "" b gives just a and b.
      if (at(i) == '"' && at(i + 1) == '"') {
        i += 2;
      } else {
        break;
      }
    }
    if (i >= n || line[i] == '\0') break;
    std::string arg;
    while (i < n && line[i] != '\0' && !IsSeparator(line[i])) {
      // Quotes may open in mid-word: a"b c"d becomes ab cd. Without a closing quote the argument
      // runs to the end.
      if (line[i] == '"') {
        ++i;
        while (i < n && line[i] != '\0' && line[i] != '"') arg += line[i++];
        if (i < n && line[i] == '"') ++i;
      } else {
        arg += line[i++];
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

std::string UpperCaseAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool IsSaverMode(const std::vector<std::string>& arguments) {
  return arguments.size() >= 2 && UpperCaseAscii(arguments[1]) == "/S";
}

bool IsSaverMode(std::string_view rawCommandLine) {
  return IsSaverMode(SplitCommandLine(rawCommandLine));
}

}  // namespace mirvalo
