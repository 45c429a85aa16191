// mirvalo-render's arguments: the input split at nul bytes.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "render/render_options.h"

using namespace mirvalo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> arguments;
  // With <= an empty argument after a last nul is kept: "a\0" gives "a" and "", and empty input
  // gives one empty argument.
  for (std::size_t from = 0; from <= all.size();) {
    // Where no nul is left, find returns npos; capping it at the size ends the loop, since npos +
    // 1 would wrap to 0.
    const std::size_t nul = std::min(all.find('\0', from), all.size());
    arguments.push_back(all.substr(from, nul - from));
    from = nul + 1;
  }
  // A UsageError is the one accepted way to refuse; any other exception escapes and ends the run
  // as a crash.
  try {
    const Options o = ParseOptions(arguments);
    // Whatever is accepted is something the renderer can draw.
    if (o.size.width < 1 || o.size.height < 1 || o.size.width > kMaxSide ||
        o.size.height > kMaxSide)
      fuzz::Fail("size out of range accepted");
    if (o.radius && (*o.radius < 0 || *o.radius > kMaxRadius))
      fuzz::Fail("radius out of range accepted");
    if (o.dpi < 1 || o.dpi > kMaxDpi) fuzz::Fail("dpi out of range accepted");
    // Half-open range: 23:59:59.999 passes, 24:00:00 fails.
    if (o.time && (*o.time < std::chrono::milliseconds(0) || *o.time >= std::chrono::hours(24)))
      fuzz::Fail("time of day out of range accepted");
    if (o.out && o.out->empty()) fuzz::Fail("empty output path accepted");
  } catch (const UsageError& e) {
    if (std::string_view(e.what()).empty()) fuzz::Fail("usage error without a message");
  }
  return 0;
}
