#include "wayland/clock_surface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/draw/picture_canvas.h"
#include "fake_compositor.h"
#include "wayland/output_surface.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"

namespace mirvalo::wayland {
namespace {

class NoEvents final : public OutputSurfaceEvents {
 public:
  void Reconfigured() override {}
  void Closed() override {}
  void CloseAsked() override {}
  void FrameShown() override {}
};

// The surface as the test drives it: what is presented is kept until the
// test sends it.
class TestedSurface final : public ClockSurface {
 public:
  using ClockSurface::ClockSurface;
  void Present(const std::vector<Rect>& changed) override { AddChanged(changed); }
  void ReportError(std::string_view) noexcept override {}
};

constexpr Size kWindow{200, 150};

// A window on its own layer surface, configured at kWindow, with its
// clock image that size.
struct Window {
  explicit Window(NoEvents& events)
      : surface(fake::Make<wl_shm>(wl_shm_interface)),
        globals{fake::Make<wl_display>(wl_display_interface),
                fake::Make<wl_compositor>(wl_compositor_interface),
                fake::Make<zwlr_layer_shell_v1>(zwlr_layer_shell_v1_interface),
                nullptr,
                nullptr,
                [](wl_output*) { return SurfaceGlobals::OutputFacts{1, kWindow}; }},
        layer(globals, fake::Make<wl_output>(wl_output_interface), events),
        layerProxy(reinterpret_cast<zwlr_layer_surface_v1*>(
            fake::Last(zwlr_layer_surface_v1_interface))) {
    fake::Send(layerProxy, &zwlr_layer_surface_v1_listener::configure, 1u,
               static_cast<std::uint32_t>(kWindow.width), static_cast<std::uint32_t>(kWindow.height));
    // The size is taken once the compositor has answered what was sent
    // after the configure.
    fake::Send(reinterpret_cast<wl_callback*>(fake::Last(wl_callback_interface)),
               &wl_callback_listener::done, 0u);
    surface.SetClientSize(kWindow, 96);
    surface.SetPictureSize(kWindow);
  }

  // What the compositor shows from the surface's last commit.
  const std::vector<std::uint32_t>& Shown() { return fake::Of(layer.Surface()).commits.back(); }
  std::size_t Commits() { return fake::Of(layer.Surface()).commits.size(); }
  wl_buffer* Attached() { return reinterpret_cast<wl_buffer*>(fake::Of(layer.Surface()).attached); }

  TestedSurface surface;
  SurfaceGlobals globals;
  LayerSurface layer;
  zwlr_layer_surface_v1* layerProxy;
};

// The clock image of each frame: a filled box of a colour of its own.
struct Frame {
  Rect box;
  TColor colour;
};
const Frame kFrames[] = {
    {{0, 0, kWindow.width, kWindow.height}, 0x402010},
    {{60, 40, 40, 40}, 0x0000FF},
    {{120, 60, 40, 40}, 0x00FF00},
    {{70, 50, 60, 20}, 0xFF0000},
};

void Draw(TestedSurface& surface, const Frame& frame) {
  Canvas& canvas = surface.Picture();
  canvas.SetBrushColor(frame.colour);
  canvas.FillRect(frame.box.x, frame.box.y, frame.box.x + frame.box.width,
                  frame.box.y + frame.box.height);
  surface.Present({frame.box});
}

// Two buffers take turns; the one written next was last written frames
// ago, so it is brought up to date with what the other was given since,
// and each commit shows the whole picture, as a compositor that reads
// the whole buffer sees it.
TEST(ClockSurfaceTest, EveryCommitShowsTheWholePictureWhicheverBufferItIs) {
  NoEvents events;
  Window window(events);
  wl_buffer* previous = nullptr;
  for (std::size_t n = 0; n < std::size(kFrames); ++n) {
    SCOPED_TRACE("frame " + std::to_string(n + 1));
    Draw(window.surface, kFrames[n]);
    window.surface.Send(window.layer);
    ASSERT_EQ(window.Commits(), n + 1);
    ASSERT_NE(window.Attached(), previous) << "the buffers take turns";
    auto* shownCallback = reinterpret_cast<wl_callback*>(fake::Last(wl_callback_interface));

    // The same picture drawn at once into a new window, sent once whole.
    Window fresh(events);
    for (std::size_t k = 0; k <= n; ++k) Draw(fresh.surface, kFrames[k]);
    fresh.surface.Send(fresh.layer);
    ASSERT_EQ(fresh.Commits(), 1u);
    EXPECT_TRUE(window.Shown() == fresh.Shown());

    // Shown: the next frame may come, and the buffer shown before is free.
    fake::Send(shownCallback, &wl_callback_listener::done, 0u);
    if (previous != nullptr) fake::Send(previous, &wl_buffer_listener::release);
    previous = window.Attached();
  }
}

}  // namespace
}  // namespace mirvalo::wayland
