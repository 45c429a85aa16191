#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/draw/anti_aliased_line.h"
#include "recent_cache.h"
#include "tile_damage.h"

namespace mirvalo {

// An anti-aliased line on a surface of one size: what decides which pixels
// it mixes into and with what weights.
struct AntiAliasedLineKey {
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;
  int width = 0;
  int height = 0;

  bool operator==(const AntiAliasedLineKey&) const = default;
};

struct AntiAliasedLineKeyHash {
  std::size_t operator()(const AntiAliasedLineKey& k) const {
    std::uint64_t h = 1469598103934665603ull;
    for (const double v : {k.x0, k.y0, k.x1, k.y1}) {
      h ^= std::bit_cast<std::uint64_t>(v);
      h *= 1099511628211ull;
    }
    h ^= static_cast<std::uint32_t>(k.width) * 65599u + static_cast<std::uint32_t>(k.height);
    return static_cast<std::size_t>(h * 1099511628211ull);
  }
};

// A line's blends, each with the pixel it found and left the last time.
// The minute marks blend onto the black that the erase pass has just laid
// under them, tick after tick: a pixel found as it was last time is given
// what it was given then, which is what the arithmetic would give again.
class RememberedLine {
 public:
  RememberedLine() = default;
  explicit RememberedLine(const std::vector<LineBlend>& blends) {
    blends_.reserve(blends.size());
    for (const LineBlend& b : blends) blends_.push_back({b, 0, 0, false});
  }

  // Mixes `color` in along the line; `pixels` offers Read(x, y),
  // Write(x, y, colour) and Expect(x, y) (a hint that a pixel is wanted
  // soon) for positions on the surface, and may offer Wanted(x, y), false
  // for a pixel to leave alone.
  template <class Pixels>
  void Blend(TColor color, Pixels& pixels) {
    if (color != color_) {
      for (Remembered& r : blends_) r.known = false;
      color_ = color;
    }
    // A steep line's pixels lie a row apart each: asked for ahead.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < blends_.size(); ++i) {
      if (i + kAhead < blends_.size()) pixels.Expect(blends_[i + kAhead].blend.x, blends_[i + kAhead].blend.y);
      Remembered& r = blends_[i];
      if constexpr (requires { pixels.Wanted(0, 0); }) {
        if (!pixels.Wanted(r.blend.x, r.blend.y)) continue;
      }
      const TColor found = pixels.Read(r.blend.x, r.blend.y);
      if (!r.known || found != r.found) {
        r.found = found;
        r.left = BlendColor(found, color, r.blend.coverage);
        r.known = true;
      }
      pixels.Write(r.blend.x, r.blend.y, r.left);
    }
  }

  // The tiles the line's pixels fall in.
  TileList tiles;

  // Calls at(x, y) for each pixel the line mixes into, in order.
  template <class At>
  void ForEachPixel(At&& at) const {
    for (const Remembered& r : blends_) at(r.blend.x, r.blend.y);
  }

 private:
  struct Remembered {
    LineBlend blend;
    TColor found;
    TColor left;
    bool known;
  };
  std::vector<Remembered> blends_;
  TColor color_ = 0;
};

// Shared, so that a line held for drawing outlives the cache forgetting it.
using RememberedLines =
    RecentCache<AntiAliasedLineKey, std::shared_ptr<RememberedLine>, AntiAliasedLineKeyHash>;

}  // namespace mirvalo
