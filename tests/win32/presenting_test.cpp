// windows.h first: its TextOut macro must rename the canvas's method everywhere.
#include "win32/gdi_canvas.h"
#include "presenting_scenario.h"

namespace mirvalo::win32 {
namespace {

// The design size, a small window and a full-HD monitor, in one run with
// resizes between them: what the window shows never drifts from the clock.
TEST(GdiPresentingTest, WhatIsPresentedEqualsAFreshRenderAfterEveryStep) {
  presenting::RunAndCompare<GdiCanvas>({{744, 560}, {377, 201}, {1920, 1080}, {800, 600}},
                                       static_cast<BYTE>(EASTEUROPE_CHARSET));
}

}  // namespace
}  // namespace mirvalo::win32
