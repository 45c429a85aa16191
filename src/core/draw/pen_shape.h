#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirvalo {

// The pixels [x1, x2) of row y.
struct PixelSpan {
  int y = 0;
  int x1 = 0;
  int x2 = 0;
};

// Which pixels a hard-edged shape covers, row by row.
using PixelSpans = std::vector<PixelSpan>;

// A pen line from (x0, y0) to (x1, y1), or an ellipse inside the box
// [x0, x1) x [y0, y1), drawn with a solid pen `width` pixels wide: with
// the library's `style` (some state of its own that shapes its pixels,
// such as how an outline's ends meet), all that decides which pixels a
// graphics library covers for it.
struct PenShape {
  enum class Kind : std::uint8_t { kLine, kEllipse };
  Kind kind = Kind::kLine;
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  int width = 0;
  int style = 0;

  bool operator==(const PenShape&) const = default;
};

struct PenShapeHash {
  std::size_t operator()(const PenShape& s) const {
    std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint64_t>(s.kind);
    for (const int v : {s.x0, s.y0, s.x1, s.y1, s.width, s.style}) {
      h ^= static_cast<std::uint32_t>(v);
      h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
  }
};

// What a graphics library covers for a pen shape: the pixels it sets in
// the pen's colour and, for an ellipse, those inside it that keep the
// brush's colour.
struct ShapeTrace {
  PixelSpans pen;
  PixelSpans brush;
};

}  // namespace mirvalo
