#include "shape_cache.h"

#include <algorithm>

namespace mirvalo {

void FillSpans(std::uint32_t* pixels, std::ptrdiff_t stride, int width, int height,
               const PixelSpans& spans, std::uint32_t pixel, TileDamage& damage) {
  // A line's rows lie a whole image row apart, too far for the processor
  // to guess: the rows a few spans on are asked for ahead of time.
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (i + kAhead < spans.size()) {
      const PixelSpan& later = spans[i + kAhead];
      if (later.y >= 0 && later.y < height && later.x1 >= 0 && later.x1 < width)
        __builtin_prefetch(pixels + later.y * stride + later.x1, 1);
    }
    const PixelSpan& span = spans[i];
    if (span.y < 0 || span.y >= height) continue;
    const int x1 = std::max(span.x1, 0), x2 = std::min(span.x2, width);
    if (x2 <= x1) continue;
    std::uint32_t* row = pixels + span.y * stride;
    std::fill(row + x1, row + x2, pixel);
    damage.Mark(x1, span.y, x2, span.y + 1);
  }
}

}  // namespace mirvalo
