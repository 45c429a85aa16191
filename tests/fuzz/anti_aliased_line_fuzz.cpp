// The anti-aliased line over any ends, on a small surface that refuses to
// be touched outside its bounds; short lines are held to the plain walk
// over every column, pixel for pixel and write for write.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "core/draw/anti_aliased_line.h"
#include "every_column_walk.h"
#include "fuzz_input.h"

using namespace mirvalo;

namespace {

// Raw bits give NaN, infinities and every magnitude; the other mode maps
// them into a band around the surface where the plain walk is cheap.
double Coordinate(std::uint64_t bits, bool raw) {
  double v;
  static_assert(sizeof v == sizeof bits);
  std::memcpy(&v, &bits, sizeof v);
  if (raw) return v;
  return static_cast<double>(static_cast<std::int64_t>(bits % 2'000'000) - 1'000'000) / 4096.0 *
         1.5;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  const std::uint8_t mode = in.Take<std::uint8_t>();
  const int width = in.Take<std::uint8_t>() % 97;
  const int height = in.Take<std::uint8_t>() % 97;
  const TColor color = in.Take<std::uint32_t>();
  const TColor background = in.Take<std::uint32_t>() & 0xFFFFFF;
  const bool raw = mode & 1;
  double ends[4];
  for (double& e : ends) e = Coordinate(in.Take<std::uint64_t>(), raw);

  const std::vector<TColor> plain(static_cast<std::size_t>(width) * height, background);
  // The clipped line must never step off the surface; the plain walk may.
  testing::LoggingSurface clipped(width, height, plain, [](const char* what) { fuzz::Fail(what); });
  AntiAliasedLine(clipped, color, ends[0], ends[1], ends[2], ends[3]);

  const bool walkable = std::isfinite(ends[0]) && std::isfinite(ends[1]) &&
                        std::isfinite(ends[2]) && std::isfinite(ends[3]) &&
                        std::fabs(ends[0]) < 1e6 && std::fabs(ends[1]) < 1e6 &&
                        std::fabs(ends[2]) < 1e6 && std::fabs(ends[3]) < 1e6;
  if (walkable) {
    testing::LoggingSurface walked(width, height, plain);
    testing::WalkEveryColumn(walked, color, ends[0], ends[1], ends[2], ends[3]);
    if (clipped.log != walked.log) fuzz::Fail("clipped line differs from the walk over every column");
  }
  return 0;
}
