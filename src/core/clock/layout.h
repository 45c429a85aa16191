#pragma once
#include <string_view>

#include "core/draw/color.h"
#include "core/draw/font.h"

// The saver window's fixed layout at 96 dots per inch. The shells build
// their windows from these values and the Windows form description is
// generated from them, so the two cannot drift apart.
namespace mirvalo::layout {

inline constexpr std::string_view kApplicationTitle = "Mirvalo Analogue";
inline constexpr std::string_view kWindowCaption = "Ostrapel";
inline constexpr int kDesignDpi = 96;

inline constexpr int kDesignClientWidth = 744;
inline constexpr int kDesignClientHeight = 560;
inline constexpr TColor kWindowColor = clBlack;
inline const FontSpec kWindowFont{"Verdana", 32, true, clGreen};
inline constexpr int kWindowTextHeight = 38;

inline constexpr int kImageDesignWidth = 377;
inline constexpr int kImageDesignHeight = 201;

// The sponsor link. A reserved example domain: it belongs to nobody.
inline constexpr std::string_view kSponsorDomain = "www.example.com";
inline constexpr std::string_view kSponsorAddress = "https://www.example.com/";
inline constexpr int kLinkLeft = 16;
inline constexpr int kLinkTop = 16;
inline constexpr int kLinkDesignWidth = 92;
inline constexpr int kLinkDesignHeight = 16;
inline const FontSpec kLinkFont{"Verdana", 13, true, 0xB00070};
inline constexpr std::string_view kLinkHint = " meracia technika ";

// The link's hint looks as a desktop's hints usually do: a plain sans of
// about 9 points, black on pale yellow in a black frame, below the
// pointer's hot spot, clear of a pointer of the usual size.
inline const FontSpec kHintFont{"Tahoma", 12, false, clBlack};
inline constexpr TColor kHintColor = MakeColor(255, 255, 225);
inline constexpr TColor kHintFrameColor = clBlack;
inline constexpr int kHintPaddingX = 3;
inline constexpr int kHintPaddingY = 1;
inline constexpr int kHintBelowPointer = 20;

// The date panel keeps its size and sticks to the bottom-right corner.
inline constexpr int kPanelDesignLeft = 472;
inline constexpr int kPanelDesignTop = 530;
inline constexpr int kPanelWidth = 272;
inline constexpr int kPanelHeight = 30;
inline constexpr TColor kPanelColor = clBlack;
inline const FontSpec kPanelFont{"Verdana", 13, false, clSilver};
inline constexpr std::string_view kPanelDesignText = "datepan";

inline constexpr int kTimerIntervalMs = 400;

// Scales a length given at 96 DPI to the monitor's DPI, rounding to nearest.
constexpr int Scaled(int length, int dpi) {
  const long long n = static_cast<long long>(length) * dpi;
  return static_cast<int>(n >= 0 ? (n + kDesignDpi / 2) / kDesignDpi
                                 : -((-n + kDesignDpi / 2) / kDesignDpi));
}

}  // namespace mirvalo::layout
