#pragma once
#include <wayland-client.h>

#include <vector>

#include "core/draw/rect.h"
#include "core/window/saver_shell.h"
#include "shm_buffers.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"

namespace mirvalo::wayland {

// What a layer surface tells its owner.
class LayerSurfaceEvents {
 public:
  virtual ~LayerSurfaceEvents() = default;
  // The compositor gave the surface a size, or the output a new scale:
  // the pixels to draw are PixelSize() from now on.
  virtual void Reconfigured() = 0;
  // The compositor will not show the surface again (its output went).
  virtual void Closed() = 0;
  // The frame last committed has been shown: the next may be drawn.
  virtual void FrameShown() = 0;
};

// One output covered: a wl_surface on the overlay layer, anchored to all
// four edges, ignoring other surfaces' exclusive zones and taking the
// keyboard, with buffers scaled by the output's scale.
class LayerSurface final {
 public:
  LayerSurface(wl_compositor* compositor, zwlr_layer_shell_v1* shell, wl_output* output,
               LayerSurfaceEvents& events);
  ~LayerSurface();
  LayerSurface(const LayerSurface&) = delete;
  LayerSurface& operator=(const LayerSurface&) = delete;

  wl_surface* Surface() const { return surface_; }
  wl_output* OutputProxy() const { return output_; }
  bool Configured() const { return configured_; }
  bool Closed() const { return closed_; }
  // A frame committed and not yet shown.
  bool FramePending() const { return frame_ != nullptr; }
  int Scale() const { return scale_; }
  Size PixelSize() const { return {logical_.width * scale_, logical_.height * scale_}; }

  // Follows the output's scale; Reconfigured comes when it changes.
  void SetScale(int scale);
  // Shows `buffer`, of PixelSize(), whose `damage` differs from the
  // buffer shown before, and asks to be told when it has been shown.
  void Commit(wl_buffer* buffer, const std::vector<Rect>& damage);

 private:
  static const zwlr_layer_surface_v1_listener kListener;
  static const wl_callback_listener kFrameListener;

  LayerSurfaceEvents& events_;
  wl_output* output_;
  wl_surface* surface_;
  zwlr_layer_surface_v1* layer_;
  wl_callback* frame_ = nullptr;
  Size logical_;
  int scale_ = 1;
  int committedScale_ = 1;
  bool configured_ = false;
  bool closed_ = false;
};

}  // namespace mirvalo::wayland
