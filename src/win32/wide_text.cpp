/*
 * Converts text between UTF-8 and UTF-16. Each direction calls the Win32 conversion twice, first
 * without a buffer to learn the length, then into a string of that size. Empty input returns
 * early, because those calls reject a zero length.
 */
#include "wide_text.h"

#include <windows.h>

namespace mirvalo::win32 {

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring result(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, result.data(), n);
  return result;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, result.data(), n, nullptr, nullptr);
  return result;
}

}  // namespace mirvalo::win32
