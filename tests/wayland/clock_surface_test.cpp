#include "wayland/clock_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "core/clock/layout.h"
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
  using ClockSurface::Buffers;
  using ClockSurface::ClockSurface;
  using ClockSurface::Canvas;
  using ClockSurface::kParts;
  using ClockSurface::Look;
  void Present(const std::vector<Rect>& changed) override { AddChanged(changed); }
  void ReportError(std::string_view) noexcept override {}
  void Hint(int x, int y) { SetHint("a hint", x, y); }
  void NoHint() { SetHint(std::nullopt, 0, 0); }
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
                fake::Make<wl_subcompositor>(wl_subcompositor_interface),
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
  // The frame committed last has been shown.
  void FrameDone() {
    fake::Send(reinterpret_cast<wl_callback*>(fake::Last(wl_callback_interface)),
               &wl_callback_listener::done, 0u);
  }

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
    {{0, 0, kWindow.width, kWindow.height}, clBlack},
    {{60, 40, 40, 40}, 0x0000FF},
    {{120, 60, 40, 40}, 0x00FF00},
    {{70, 50, 60, 20}, 0xFF0000},
    {{0, 0, 30, 150}, 0x808080},
};

void Draw(TestedSurface& surface, const Frame& frame) {
  Canvas& canvas = surface.Picture();
  canvas.SetBrushColor(frame.colour);
  canvas.FillRect(frame.box.x, frame.box.y, frame.box.x + frame.box.width,
                  frame.box.y + frame.box.height);
  // Drawn into memory before it is presented, as the window model has it.
  surface.Canvas().Pixels();
  surface.Present({frame.box});
}

// The same colours pixel for pixel, whatever the unused byte holds: black
// memory given back reads as zeros.
bool SameColours(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](std::uint32_t x, std::uint32_t y) { return ((x ^ y) & 0xFFFFFFu) == 0; });
}

// A compositor that copies a buffer when it is committed gives it back at
// once; one that reads the buffer it shows keeps it until the next is
// committed. Either way each commit shows the whole picture (the black
// given back included), no buffer is written while the compositor holds
// it, and a second buffer is made only for the compositor that keeps the
// first.
struct Compositor {
  const char* name;
  bool keepsShownBuffer;
  int buffers;
};
const Compositor kCompositors[] = {
    {"copies at commit", false, 1},
    {"reads what it shows", true, 2},
};

TEST(ClockSurfaceTest, TheCanvasDrawsIntoTheBufferShownNextNeverIntoOneTheCompositorHolds) {
  for (const Compositor& c : kCompositors) {
    SCOPED_TRACE(c.name);
    NoEvents events;
    Window window(events);
    // What each buffer the compositor holds showed when it was committed.
    std::map<wl_buffer*, std::vector<std::uint32_t>> held;
    const auto release = [&](wl_buffer* buffer) {
      EXPECT_TRUE(fake::Pixels(fake::Of(buffer)) == held[buffer]) << "written while held";
      held.erase(buffer);
      fake::Send(buffer, &wl_buffer_listener::release);
    };
    for (std::size_t n = 0; n < std::size(kFrames); ++n) {
      SCOPED_TRACE("frame " + std::to_string(n + 1));
      wl_buffer* before = window.Attached();
      Draw(window.surface, kFrames[n]);
      window.surface.Send(window.layer);
      ASSERT_EQ(window.Commits(), n + 1);
      wl_buffer* now = window.Attached();
      held[now] = window.Shown();
      auto* shownCallback = reinterpret_cast<wl_callback*>(fake::Last(wl_callback_interface));
      if (!c.keepsShownBuffer) release(now);

      // The same picture drawn at once into a new window, sent once whole.
      Window fresh(events);
      for (std::size_t k = 0; k <= n; ++k) Draw(fresh.surface, kFrames[k]);
      fresh.surface.Send(fresh.layer);
      EXPECT_TRUE(SameColours(window.Shown(), fresh.Shown()));

      fake::Send(shownCallback, &wl_callback_listener::done, 0u);
      if (c.keepsShownBuffer && before != nullptr && before != now) release(before);
    }
    EXPECT_EQ(window.surface.Buffers().Made(), c.buffers);
  }
}

// The link's letters, the panel and the hint lie over the image on
// subsurfaces of their own, which take no pointer; the image's buffer
// holds the clock alone, and a part is sent again only when it changes.
TEST(ClockSurfaceTest, PartsOverTheImageLieOnSubsurfacesOfTheirOwn) {
  NoEvents events;
  Window window(events);
  Draw(window.surface, {{0, 0, kWindow.width, kWindow.height}, 0x402010});
  window.surface.Hint(50, 60);
  window.surface.Send(window.layer);
  EXPECT_TRUE(std::all_of(window.Shown().begin(), window.Shown().end(),
                          [](std::uint32_t p) { return (p & 0xFFFFFF) == 0x102040; }))
      << "nothing but the image in its buffer";

  // The subsurfaces, made in the order link, panel, hint.
  std::vector<fake::Object*> made = fake::All(wl_subsurface_interface);
  ASSERT_GE(made.size(), 3u);
  made.erase(made.begin(), made.end() - 3);
  for (std::size_t i = 0; i < made.size(); ++i) {
    const Rect rect = window.surface.Look(TestedSurface::kParts[i]).rect;
    const fake::Object& sub = *made[i];
    SCOPED_TRACE("part " + std::to_string(i));
    EXPECT_EQ(sub.x, rect.x);
    EXPECT_EQ(sub.y, rect.y);
    ASSERT_TRUE(sub.surface->mapped);
    const fake::Object& buffer = *sub.surface->attached;
    EXPECT_EQ(buffer.width, rect.width);
    EXPECT_EQ(buffer.height, rect.height);
  }
  const fake::Object& panel = *made[1]->surface;
  const TColor c = layout::kPanelColor;
  EXPECT_EQ(panel.commits.back().front(),
            0xFF000000u | RedOf(c) << 16 | GreenOf(c) << 8 | BlueOf(c))
      << "the panel is an opaque box";

  // A new panel text sends the panel again, and nothing else; the hint
  // goes away.
  const fake::Object* linkBuffer = made[0]->surface->attached;
  const fake::Object* panelBuffer = panel.attached;
  window.FrameDone();
  window.surface.SetPanelText("12:34:56");
  window.surface.NoHint();
  window.surface.Send(window.layer);
  EXPECT_EQ(made[0]->surface->attached, linkBuffer);
  EXPECT_NE(panel.attached, panelBuffer);
  EXPECT_FALSE(made[2]->surface->mapped);
}

}  // namespace
}  // namespace mirvalo::wayland
