#pragma once
// Character sets of the window's fonts, as GDI numbers them. Shared by the
// shell and the generator of the form description, so the two agree.
namespace mirvalo::win32::charsets {

inline constexpr int kDefault = 1;      // DEFAULT_CHARSET: the date panel
inline constexpr int kEastEurope = 238;  // EASTEUROPE_CHARSET: window font and link

}  // namespace mirvalo::win32::charsets
