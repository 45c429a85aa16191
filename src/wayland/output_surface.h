#pragma once
#include <wayland-client.h>

#include <functional>
#include <optional>
#include <vector>

#include "core/draw/rect.h"
#include "core/window/saver_shell.h"

struct wl_subcompositor;
struct wp_viewport;
struct xdg_surface;
struct xdg_toplevel;
struct zwlr_layer_surface_v1;

struct wp_viewporter;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;

namespace mirvalo::wayland {

// What a surface covering an output needs of the connection: the globals
// it makes its objects with (a null shell or viewporter where the
// compositor has none), and its output's scale and size in surface units
// as the output's last "done" left them (nullopt once the output is gone).
struct SurfaceGlobals {
  struct OutputFacts {
    int scale = 1;
    Size logical;
  };
  wl_display* display = nullptr;
  wl_compositor* compositor = nullptr;
  zwlr_layer_shell_v1* layerShell = nullptr;
  xdg_wm_base* windowManager = nullptr;
  wp_viewporter* viewporter = nullptr;
  wl_subcompositor* subcompositor = nullptr;
  std::function<std::optional<OutputFacts>(wl_output*)> output;
};

// What a surface covering an output tells its owner.
class OutputSurfaceEvents {
 public:
  virtual ~OutputSurfaceEvents() = default;
  // The compositor gave the surface a size, or the output a new scale:
  // the pixels to draw are PixelSize() from now on.
  virtual void Reconfigured() = 0;
  // The compositor will not show the surface again (its output went).
  virtual void Closed() = 0;
  // The compositor asks for the window to go (a window's close key).
  virtual void CloseAsked() = 0;
  // The frame last committed has been shown: the next may be drawn.
  virtual void FrameShown() = 0;
};

// One output covered by one wl_surface, with buffers scaled by the
// output's scale. A new size or scale is told only once the compositor has
// sent everything it sent with it: a surface's configure and its output's
// new scale come in either order, and a frame drawn between them would be
// drawn at a size that is neither the old nor the new one.
class OutputSurface {
 public:
  virtual ~OutputSurface();
  OutputSurface(const OutputSurface&) = delete;
  OutputSurface& operator=(const OutputSurface&) = delete;

  wl_surface* Surface() const { return surface_; }
  const SurfaceGlobals& Globals() const { return globals_; }
  wl_output* OutputProxy() const { return output_; }
  // Sized, and nothing more about its size on the way.
  bool Configured() const { return told_ && sync_ == nullptr; }
  bool Closed() const { return closed_; }
  // A frame committed and not yet shown.
  bool FramePending() const { return frame_ != nullptr; }
  int Scale() const { return scale_; }
  Size PixelSize() const { return {logical_.width * scale_, logical_.height * scale_}; }

  // The output's scale or size changed: taken up once settled.
  void OutputChanged() { Settle(); }
  // Shows `buffer`, of PixelSize(), whose `damage` differs from the
  // buffer shown before, and asks to be told when it has been shown.
  void Commit(wl_buffer* buffer, const std::vector<Rect>& damage);
  // Shows `pixel`, a buffer of one pixel, stretched over the whole
  // surface: the output covered when no buffer of its size can be had.
  // False when the compositor cannot stretch a buffer.
  bool CommitCover(wl_buffer* pixel);

 protected:
  OutputSurface(const SurfaceGlobals& globals, wl_output* output, OutputSurfaceEvents& events);
  // The role's configure: the size in surface units, 0 for "choose".
  void Configure(Size logical);
  void Close();
  void AskClose() { events_.CloseAsked(); }

  wl_surface* const surface_;

 private:
  static const wl_callback_listener kFrameListener;
  static const wl_callback_listener kSyncListener;
  void Settle();
  void Settled();
  void Attach(wl_buffer* buffer, bool stretched);

  const SurfaceGlobals& globals_;
  OutputSurfaceEvents& events_;
  wl_output* output_;
  wl_callback* frame_ = nullptr;
  wl_callback* sync_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  Size configuredSize_;  // as the compositor said, 0 for "choose"
  Size logical_;          // the size in surface units in use
  int scale_ = 1;
  bool again_ = false;  // more came while waiting to settle
  int committedScale_ = 1;
  bool stretched_ = false;
  bool configured_ = false;
  bool closed_ = false;
  bool told_ = false;  // Reconfigured has been told of logical_ and scale_
};

// An output covered on a compositor with the layer shell: a surface on
// the overlay layer, anchored to all four edges, ignoring other surfaces'
// exclusive zones and taking the keyboard.
class LayerSurface final : public OutputSurface {
 public:
  LayerSurface(const SurfaceGlobals& globals, wl_output* output, OutputSurfaceEvents& events);
  ~LayerSurface() override;

  // The role's events, from its listener.
  void OnConfigure(Size logical) { Configure(logical); }
  void OnClosed() { Close(); }

 private:
  zwlr_layer_surface_v1* layer_;
};

// An output covered elsewhere: a toplevel window of xdg-shell, full-screen
// on that output. The compositor keeps it above the desktop while it has
// the focus, and gives it the keyboard as any window.
class FullscreenSurface final : public OutputSurface {
 public:
  FullscreenSurface(const SurfaceGlobals& globals, wl_output* output,
                    OutputSurfaceEvents& events);
  ~FullscreenSurface() override;

  // The role's events, from its listeners: the toplevel proposes a size,
  // the xdg_surface's configure makes it the surface's.
  void OnProposed(Size logical) { pending_ = logical; }
  void OnConfigure() { Configure(pending_); }
  void OnCloseAsked() { AskClose(); }

 private:
  xdg_surface* xdg_;
  xdg_toplevel* toplevel_;
  Size pending_;
};

}  // namespace mirvalo::wayland
