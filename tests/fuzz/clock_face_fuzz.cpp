// One clock face, erased and drawn, for any time on a small surface with
// any dial radius, either sign, up to what mirvalo-render accepts.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/draw/anti_aliased_line.h"
#include "fake_saver_host.h"
#include "fuzz_input.h"
#include "render/render_options.h"
#include "core/clock/form.h"

using namespace mirvalo;

namespace {

// The test canvas, with the real anti-aliased line in place of a count.
class BlendingCanvas : public testing::FakeCanvas {
 public:
  void AntiAliasedLine(TColor color, double x0, double y0, double x1, double y1) override {
    ::mirvalo::AntiAliasedLine(*this, color, x0, y0, x1, y1);
  }
};

class Host : public testing::FakeWindowHost {
 public:
  Canvas& Picture() override { return blending; }
  BlendingCanvas blending;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  const int width = in.Take<std::uint16_t>() % 513;
  const int height = in.Take<std::uint16_t>() % 513;
  const int radius = static_cast<int>(in.Take<std::uint32_t>() % (2 * kMaxRadius + 1)) -
                     kMaxRadius;
  const int widthUnit = in.Take<std::uint8_t>() % 9;
  const TColor color = in.Take<std::uint32_t>() & 0xFFFFFF;
  const std::uint8_t flags = in.Take<std::uint8_t>();
  const auto timeBits = in.Take<std::uint64_t>();
  TDateTime time;
  std::memcpy(&time, &timeBits, sizeof time);

  Host host;
  host.blending.Resize(width, height);
  testing::FakeEnvironment environment;
  SaverShared shared;
  if (flags & 1) shared.holdUntil = environment.counter + 1;
  Tscrnsave window(host, environment, shared);
  window.set_radius(radius);
  window.DrawClock(clBlack, widthUnit, time, true);
  window.DrawClock(color, widthUnit, time, false);
  return 0;
}
