// The raw command line as the system hands it over: any bytes at all.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/window/command_line.h"
#include "fuzz_input.h"

using namespace mirvalo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto arguments = SplitCommandLine(line);
  for (const auto& argument : arguments) {
    // Quotes only group, and a nul ends the line.
    if (argument.find_first_of(std::string_view("\"\0", 2)) != std::string::npos)
      fuzz::Fail("quote or nul inside an argument");
    const std::string upper = UpperCaseAscii(argument);
    if (upper.size() != argument.size()) fuzz::Fail("upper-casing changed the length");
    for (const char c : upper)
      if (c >= 'a' && c <= 'z') fuzz::Fail("a small letter survived upper-casing");
  }
  if (IsSaverMode(line) != IsSaverMode(arguments)) fuzz::Fail("two answers for one command line");
  return 0;
}
