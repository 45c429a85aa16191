#pragma once
// A long run of a saver window whose every handler is followed by what a
// shell does: find what changed and present it. After each step the
// picture presented must equal a fresh full render of the same moment.
// Shared by the canvas tests of both shells.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/present/change_finder.h"
#include "fake_saver_host.h"
#include "presented_picture.h"
#include "core/clock/form.h"

namespace mirvalo::presenting {

// A host whose canvas is `CanvasT` (a concrete canvas with Damage(),
// Pixels() and Resize()), with a window that shows only what is presented.
template <class CanvasT>
class PresentingHost final : public testing::FakeHost<CanvasT> {
 public:
  template <class... Args>
  explicit PresentingHost(Size client, Args&&... canvasArgs)
      : testing::FakeHost<CanvasT>(std::forward<Args>(canvasArgs)...) {
    this->client = client;
  }

  void SetPictureSize(Size size) override {
    testing::FakeHost<CanvasT>::SetPictureSize(size);
    shown.Resize(size.width, size.height);
  }

  // A canvas that holds its drawing draws only what the change finder
  // looks at, as in a shell.
  void Present() {
    const std::vector<Rect> changed = changes.TakeChanges(this->canvas);
    shown.Present(this->canvas.Pixels(), changed);
  }

  ChangeFinder changes;
  PresentedPicture shown;
};

// Pixels where the presented picture differs from the image (colour
// channels only).
inline long long Differences(const PixelView& shown, const PixelView& image) {
  if (shown.width != image.width || shown.height != image.height)
    return static_cast<long long>(image.width) * image.height + 1;
  long long n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      n += ((shown.Row(y)[x] ^ image.Row(y)[x]) & 0xFFFFFF) != 0;
  return n;
}

// Runs the sequence at each size in turn (a resize between them) and
// reports every step whose presented picture differs from a fresh render.
template <class CanvasT, class... CanvasArgs>
void RunAndCompare(const std::vector<Size>& sizes, CanvasArgs... canvasArgs) {
  ASSERT_FALSE(sizes.empty());
  testing::FakeEnvironment env;
  env.counter = 50'000'000;
  env.now = 45274.0 + (10 * 3600 + 59 * 60 + 57.3) / 86400.0;  // 10:59:57.3
  SaverShared shared;
  PresentingHost<CanvasT> host(sizes.front(), canvasArgs...);
  Tscrnsave window(host, env, shared);
  WheelAccumulator wheel;

  const auto check = [&](const std::string& step) {
    SaverShared copy = shared;
    PresentingHost<CanvasT> fresh(host.client, canvasArgs...);
    Tscrnsave freshWindow(fresh, env, copy);
    freshWindow.FormCreate();
    freshWindow.FormResize();
    freshWindow.casovacTimer();
    EXPECT_EQ(Differences(host.shown.View(), fresh.canvas.Pixels()), 0)
        << step << " at " << host.client.width << "x" << host.client.height;
  };
  const auto run = [&](const std::string& step, const std::function<void()>& handler) {
    handler();
    host.Present();
    check(step);
  };
  const auto ticks = [&](const std::string& step, int n) {
    for (int i = 0; i < n; ++i) {
      env.Advance(400);
      run(step + " tick " + std::to_string(i), [&] { window.casovacTimer(); });
    }
  };

  window.FormCreate();
  window.FormResize();
  host.Present();
  for (std::size_t s = 0; s < sizes.size(); ++s) {
    const std::string at = "size " + std::to_string(s) + ": ";
    if (s > 0) {
      host.client = sizes[s];
      window.FormResize();
      host.Present();
    }
    ticks(at + "steady", 9);  // across a minute and an hour
    run(at + "wheel toward the user", [&] { wheel.Add(-WheelAccumulator::kUnitsPerNotch, window); });
    ticks(at + "held", 3);
    run(at + "wheel away twice", [&] { wheel.Add(2 * WheelAccumulator::kUnitsPerNotch, window); });
    env.Advance(timing::kWheelHoldMs);
    ticks(at + "hold ended", 2);
    run(at + "second wheel shift", [&] { wheel.Add(-WheelAccumulator::kUnitsPerNotch, window); });
    run(at + "press", [&] { window.imaHodinyMouseDown(); });
    ticks(at + "after the press", 3);
  }
}

}  // namespace mirvalo::presenting
