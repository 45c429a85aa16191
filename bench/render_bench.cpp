// What a tick of the clock costs, on the Cairo canvas. Not a test: run
// mirvalo_bench and read the figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/draw/anti_aliased_line.h"
#include "cairo/cairo_canvas.h"
#include "core/present/change_finder.h"
#include "render/headless_host.h"
#include "presented_picture.h"
#include "core/clock/form.h"

namespace mirvalo {
namespace {

// The pixels that differ between two frames, grouped by 8-connection; the
// summed area of each group's bounding box.
long long ChangedGroupsBoxArea(const std::vector<std::uint32_t>& before, const PixelView& after) {
  const int w = after.width, h = after.height;
  std::vector<std::uint8_t> changed(static_cast<std::size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      changed[static_cast<std::size_t>(y) * w + x] =
          ((before[static_cast<std::size_t>(y) * w + x] ^ after.Row(y)[x]) & 0xFFFFFF) != 0;
  long long area = 0;
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!changed[static_cast<std::size_t>(y) * w + x]) continue;
      int x1 = x, x2 = x, y1 = y, y2 = y;
      changed[static_cast<std::size_t>(y) * w + x] = 0;
      stack.push_back({x, y});
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        x1 = std::min(x1, px), x2 = std::max(x2, px), y1 = std::min(y1, py), y2 = std::max(y2, py);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            auto& c = changed[static_cast<std::size_t>(ny) * w + nx];
            if (c) {
              c = 0;
              stack.push_back({nx, ny});
            }
          }
      }
      area += static_cast<long long>(x2 - x1 + 1) * (y2 - y1 + 1);
    }
  }
  return area;
}

std::vector<std::uint32_t> Copy(const PixelView& v) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(v.width) * v.height);
  for (int y = 0; y < v.height; ++y)
    std::copy_n(v.Row(y), v.width, out.begin() + static_cast<std::ptrdiff_t>(y) * v.width);
  return out;
}

// A saver window of the given size whose ticks are presented into a
// picture that counts the pixels, as a shell presents to its window.
struct PresentedWindow {
  explicit PresentedWindow(Size size, std::size_t mostRects = ChangeFinder::kMaxRects)
      : mostRects(mostRects),
        host(size), environment(10'000'000, 45274.4), window(host, environment, shared) {
    window.FormCreate();
    window.FormResize();
    shown.Resize(size.width, size.height);
    window.casovacTimer();
    Present();
  }
  void Present() {
    CairoCanvas& canvas = host.CairoPicture();
    const std::vector<Rect> changed = finder.TakeChanges(canvas, mostRects);
    shown.Present(canvas.Pixels(), changed);
  }
  // One timer tick 400 ms on, or a notch of the wheel toward the user.
  void Step(bool wheelShift) {
    environment.counter += 400;
    environment.now += 0.4 / 86400.0;
    if (wheelShift) {
      wheel.Add(-WheelAccumulator::kUnitsPerNotch, window);
    } else {
      window.casovacTimer();
    }
    Present();
  }

  std::size_t mostRects;
  HeadlessHost host;
  FixedEnvironment environment;
  SaverShared shared;
  Tscrnsave window;
  WheelAccumulator wheel;
  ChangeFinder finder;
  PresentedPicture shown;
};

// Erase + draw + finding what changed + presenting, per tick. Counters,
// from a minute of ticks before the timing: pixels presented per tick, the
// summed bounding-box area of the groups of pixels that really changed,
// their ratio, and the share of ticks that presented nothing.
void WholeTick(benchmark::State& state, bool wheelShift) {
  const Size size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  // Both probes count over the same minute, so their pixels compare.
  constexpr int kTicks = 150;
  {
    PresentedWindow probe(size);
    long long boxes = 0, idle = 0;
    const long long before = probe.shown.PixelsPresented();
    for (int i = 0; i < kTicks; ++i) {
      const std::vector<std::uint32_t> last = Copy(probe.host.CairoPicture().Pixels());
      const long long presented = probe.shown.PixelsPresented();
      probe.Step(wheelShift);
      boxes += ChangedGroupsBoxArea(last, probe.host.CairoPicture().Pixels());
      idle += probe.shown.PixelsPresented() == presented;
    }
    const double presented = static_cast<double>(probe.shown.PixelsPresented() - before);
    state.counters["presented_px"] = presented / kTicks;
    state.counters["changed_box_px"] = static_cast<double>(boxes) / kTicks;
    state.counters["ratio"] = boxes ? presented / static_cast<double>(boxes) : 0.0;
    state.counters["idle_ticks"] = static_cast<double>(idle) / kTicks;
  }
  {
    // As a Wayland window takes them: tight, for the buffer it writes next.
    PresentedWindow tight(size, ChangeFinder::kTightRects);
    const long long before = tight.shown.PixelsPresented();
    for (int i = 0; i < kTicks; ++i) tight.Step(wheelShift);
    state.counters["presented_px_tight"] = static_cast<double>(tight.shown.PixelsPresented() - before) / kTicks;
  }
  PresentedWindow timed(size);
  for (auto _ : state) timed.Step(wheelShift);
}

// A real tick comes 400 ms after the last, when other programs have had
// the caches: the same steady tick, with the caches and the address
// translations filled with other memory before each.
void BM_SteadyTickColdCaches(benchmark::State& state) {
  PresentedWindow timed({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  std::vector<std::uint64_t> other(48u << 17);  // 48 MB
  std::uint64_t touched = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < other.size(); i += 8) touched += ++other[i];
    state.ResumeTiming();
    timed.Step(false);
  }
  benchmark::DoNotOptimize(touched);
}
BENCHMARK(BM_SteadyTickColdCaches)->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void BM_SteadyTick(benchmark::State& state) { WholeTick(state, false); }
void BM_WheelShiftTick(benchmark::State& state) { WholeTick(state, true); }
BENCHMARK(BM_SteadyTick)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelShiftTick)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The drawing alone: the erase pass over the last hands and the draw pass
// at a time 400 ms on, with the date panel's text.
void BM_DrawOnly(benchmark::State& state) {
  HeadlessHost host({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  FixedEnvironment environment(10'000'000, 45274.4);
  SaverShared shared;
  Tscrnsave window(host, environment, shared);
  window.FormCreate();
  window.FormResize();
  window.casovacTimer();
  for (auto _ : state) {
    environment.now += 0.4 / 86400.0;
    window.casovacTimer();
    // Everything drawn, on every tile it covers.
    host.CairoPicture().Pixels();
    host.CairoPicture().Damage().Clear();
  }
  state.counters["radius"] = window.radius();
}
BENCHMARK(BM_DrawOnly)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The anti-aliased line alone on the Cairo canvas; items are the pixels
// blended (two per column stepped).
void BM_AntiAliasedLine(benchmark::State& state) {
  CairoCanvas canvas(1200, 1200);
  const double length = static_cast<double>(state.range(0));
  const double rise = length * 0.37;
  std::int64_t blended = 0;
  for (auto _ : state) {
    AntiAliasedLine(canvas, clSilver, 50, 50, 50 + length, 50 + rise);
    blended += 2 * (static_cast<std::int64_t>(length) + 1);
  }
  state.SetItemsProcessed(blended);
}
BENCHMARK(BM_AntiAliasedLine)->Arg(16)->Arg(160)->Arg(1000);

}  // namespace
}  // namespace mirvalo
