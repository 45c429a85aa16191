#pragma once
#include <string>

#include "color.h"

namespace mirvalo {

struct FontSpec {
  std::string name;
  int heightPx = 0;  // character height in pixels, internal leading excluded
  bool bold = false;
  TColor color = clBlack;

  bool operator==(const FontSpec&) const = default;
};

}  // namespace mirvalo
