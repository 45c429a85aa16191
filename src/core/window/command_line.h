#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mirvalo {

// Splits a raw Windows command line the way the system's start-up code
// does: arguments are separated by spaces and control characters, double
// quotes group and are removed. The first element is the program's path.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Capitals for a to z only; no other character changes.
std::string UpperCaseAscii(std::string_view text);

// Saver mode is selected only by a first argument that reads "/S" in capitals.
bool IsSaverMode(const std::vector<std::string>& arguments);
bool IsSaverMode(std::string_view rawCommandLine);

}  // namespace mirvalo
