// Speed of the clock's drawing on the Cairo canvas. Not a test: run
// mirvalo_bench and read the figures.
#include <benchmark/benchmark.h>

#include "anti_aliased_line.h"
#include "cairo_canvas.h"
#include "headless_host.h"
#include "saver_window.h"

namespace mirvalo {
namespace {

// One timer tick: the erase pass over the last hands and the draw pass at
// a time 400 ms on, with the date panel's text.
void BM_Tick(benchmark::State& state) {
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
  }
  state.counters["radius"] = window.radius();
}
BENCHMARK(BM_Tick)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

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
