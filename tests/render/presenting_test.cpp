#include "presenting_scenario.h"

#include "cairo/cairo_canvas.h"

namespace mirvalo {
namespace {

// The design size, a small window and a full-HD monitor, in one run with
// resizes between them: what the window shows never drifts from the clock.
TEST(CairoPresentingTest, WhatIsPresentedEqualsAFreshRenderAfterEveryStep) {
  presenting::RunAndCompare<CairoCanvas>({{744, 560}, {377, 201}, {1920, 1080}, {800, 600}}, 0, 0);
}

}  // namespace
}  // namespace mirvalo
