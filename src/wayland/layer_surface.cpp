/*
 * Covers one output with an overlay layer surface and reports to its owner through
 * LayerSurfaceEvents. The constructor commits without a buffer, and the configure event that
 * answers records the size and raises Reconfigured. From then on Commit shows buffers and asks for
 * a frame callback, which raises FrameShown when it fires. Once closed, the surface takes no more
 * commits.
 */
#include "layer_surface.h"

#include "wlr-layer-shell-unstable-v1-client-protocol.h"

namespace mirvalo::wayland {
namespace {

constexpr const char* kNamespace = "screensaver";

}  // namespace

const zwlr_layer_surface_v1_listener LayerSurface::kListener{
    .configure =
        [](void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
           uint32_t height) {
          auto* s = static_cast<LayerSurface*>(data);
          zwlr_layer_surface_v1_ack_configure(layer, serial);
          const Size size{static_cast<int>(width), static_cast<int>(height)};
          // The first configure is reported whatever its size; later ones only when the size
          // differs.
          const bool changed = !s->configured_ || size != s->logical_;
          s->logical_ = size;
          s->configured_ = true;
          if (changed) s->events_.Reconfigured();
        },
    .closed =
        [](void* data, zwlr_layer_surface_v1*) {
          auto* s = static_cast<LayerSurface*>(data);
          s->closed_ = true;
          s->events_.Closed();
        },
};

const wl_callback_listener LayerSurface::kFrameListener{
    .done =
        [](void* data, wl_callback* callback, uint32_t) {
          auto* s = static_cast<LayerSurface*>(data);
          wl_callback_destroy(callback);
          // Cleared before FrameShown, so that a Commit made from that event asks for a new
          // callback.
          if (s->frame_ == callback) s->frame_ = nullptr;
          s->events_.FrameShown();
        },
};

LayerSurface::LayerSurface(wl_compositor* compositor, zwlr_layer_shell_v1* shell,
                           wl_output* output, LayerSurfaceEvents& events)
    : events_(events),
      output_(output),
      surface_(wl_compositor_create_surface(compositor)),
      layer_(zwlr_layer_shell_v1_get_layer_surface(shell, surface_, output,
                                                   ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, kNamespace)) {
  zwlr_layer_surface_v1_add_listener(layer_, &kListener, this);
  zwlr_layer_surface_v1_set_anchor(
      layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                  ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  // Zero by zero leaves the size to the compositor, which is allowed only along an axis with both
  // edges anchored.
  zwlr_layer_surface_v1_set_size(layer_, 0, 0);
  zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
  zwlr_layer_surface_v1_set_keyboard_interactivity(
      layer_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
  // The first commit carries no buffer: the compositor answers with the size.
  wl_surface_commit(surface_);
}

LayerSurface::~LayerSurface() {
  // A callback left alive could still fire with a pointer to this object. The layer object goes
  // before the wl_surface it gives a role to.
  if (frame_ != nullptr) wl_callback_destroy(frame_);
  zwlr_layer_surface_v1_destroy(layer_);
  wl_surface_destroy(surface_);
}

void LayerSurface::SetScale(int scale) {
  if (scale < 1 || scale == scale_) return;
  scale_ = scale;
  // Before the first configure there is no size to report; that event will bring the owner the new
  // scale as well.
  if (configured_) events_.Reconfigured();
}

void LayerSurface::Commit(wl_buffer* buffer, const std::vector<Rect>& damage) {
  if (!configured_ || closed_) return;
  // The buffer scale takes effect with the commit below, together with the buffer drawn for it.
  if (committedScale_ != scale_) {
    wl_surface_set_buffer_scale(surface_, scale_);
    committedScale_ = scale_;
  }
  wl_surface_attach(surface_, buffer, 0, 0);
  for (const Rect& r : damage) wl_surface_damage_buffer(surface_, r.x, r.y, r.width, r.height);
  // At most one callback is outstanding; a commit made while one is pending adds no second.
  if (frame_ == nullptr) {
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &kFrameListener, this);
  }
  wl_surface_commit(surface_);
}

}  // namespace mirvalo::wayland
