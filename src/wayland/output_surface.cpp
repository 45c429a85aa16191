/*
 * Shows buffers on one output, with a shared base for two kinds of surface: a layer-shell overlay
 * and a fullscreen xdg toplevel. Configure stores a size and calls Settle, which waits for a
 * display sync so that size and scale changes sent together are reported once. Settled then
 * compares them with what the owner was last told and raises Reconfigured if they differ. Commit
 * shows a picture with its damage and asks for a frame callback, while CommitCover stretches a
 * small buffer over the whole surface.
 */
#include "output_surface.h"

#include <climits>
#include <string>

#include "core/clock/layout.h"
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace mirvalo::wayland {
namespace {

constexpr const char* kNamespace = "screensaver";
constexpr const char* kAppId = "mirvalo";

}  // namespace

const wl_callback_listener OutputSurface::kFrameListener{
    .done =
        [](void* data, wl_callback* callback, uint32_t) {
          auto* s = static_cast<OutputSurface*>(data);
          wl_callback_destroy(callback);
          if (s->frame_ == callback) s->frame_ = nullptr;
          s->events_.FrameShown();
        },
};

const wl_callback_listener OutputSurface::kSyncListener{
    .done =
        [](void* data, wl_callback* callback, uint32_t) {
          auto* s = static_cast<OutputSurface*>(data);
          wl_callback_destroy(callback);
          // Cleared before Settled, which may call Settle again; with sync_ still set, that call
          // would only raise again_ and no sync would follow.
          if (s->sync_ == callback) s->sync_ = nullptr;
          s->Settled();
        },
};

OutputSurface::OutputSurface(const SurfaceGlobals& globals, wl_output* output,
                             OutputSurfaceEvents& events)
    : surface_(wl_compositor_create_surface(globals.compositor)),
      globals_(globals),
      events_(events),
      output_(output) {
  // Every pixel it shows is opaque: the compositor need not draw what lies
  // under it, nor blend, wherever it changes.
  wl_region* opaque = wl_compositor_create_region(globals.compositor);
  // The compositor clips the region to the surface, so this one setting holds through every
  // resize.
  wl_region_add(opaque, 0, 0, INT32_MAX, INT32_MAX);
  wl_surface_set_opaque_region(surface_, opaque);
  // The surface has taken a copy of the region, so it can go at once.
  wl_region_destroy(opaque);
}

OutputSurface::~OutputSurface() {
  // Pending callbacks hold a pointer to this object and must not outlive it. The viewport goes
  // before the surface it belongs to.
  if (frame_ != nullptr) wl_callback_destroy(frame_);
  if (sync_ != nullptr) wl_callback_destroy(sync_);
  if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
  wl_surface_destroy(surface_);
}

void OutputSurface::Configure(Size logical) {
  configuredSize_ = logical;
  configured_ = true;
  Settle();
}

void OutputSurface::Close() {
  closed_ = true;
  events_.Closed();
}

// Whatever the compositor sent along with what came last arrives before
// the answer to a request sent now.
void OutputSurface::Settle() {
  if (!configured_ || closed_) return;
  // Calls made while a sync is under way fold into one more round: three of them lead to a single
  // further sync, not three.
  if (sync_ != nullptr) {
    again_ = true;
    return;
  }
  sync_ = wl_display_sync(globals_.display);
  wl_callback_add_listener(sync_, &kSyncListener, this);
}

void OutputSurface::Settled() {
  if (again_) {
    again_ = false;
    Settle();
    return;
  }
  // No facts for the output means no report; what the owner was last told stands.
  const std::optional<SurfaceGlobals::OutputFacts> output = globals_.output(output_);
  if (!output || closed_) return;
  Size logical = configuredSize_;
  // A zero side means the compositor leaves the size open, so the output's own logical size is
  // used.
  if (logical.width <= 0 || logical.height <= 0) logical = output->logical;
  const int scale = output->scale;
  // told_ lets the first report through even if the size and scale equal the initial values.
  if (told_ && logical == logical_ && scale == scale_) return;
  told_ = true;
  // Stored before the event, since Attach works from these values and the owner may commit while
  // handling it.
  logical_ = logical;
  scale_ = scale;
  events_.Reconfigured();
}

void OutputSurface::Attach(wl_buffer* buffer, bool stretched) {
  if (stretched) {
    // Made on first need and then kept, as a surface may have only one viewport. The viewporter
    // must exist here; CommitCover checks that before it asks for stretching.
    if (viewport_ == nullptr) viewport_ = wp_viewporter_get_viewport(globals_.viewporter, surface_);
    wp_viewport_set_destination(viewport_, logical_.width, logical_.height);
  } else if (stretched_) {
    // Minus one on both sides unsets the destination, so the surface's size follows from buffer
    // and scale again.
    wp_viewport_set_destination(viewport_, -1, -1);
  }
  stretched_ = stretched;
  // A stretched pixel has no size to divide by the scale.
  const int scale = stretched ? 1 : scale_;
  // Sent only on a change. Going from a picture at scale 2 to a stretched pixel sets 1, and the
  // next picture sets 2 again.
  if (committedScale_ != scale) {
    wl_surface_set_buffer_scale(surface_, scale);
    committedScale_ = scale;
  }
  wl_surface_attach(surface_, buffer, 0, 0);
}

void OutputSurface::Commit(wl_buffer* buffer, const std::vector<Rect>& damage) {
  if (!Configured() || closed_) return;
  Attach(buffer, false);
  // Damage is in buffer pixels, so the rectangles need no division by the scale.
  for (const Rect& r : damage) wl_surface_damage_buffer(surface_, r.x, r.y, r.width, r.height);
  if (frame_ == nullptr) {
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &kFrameListener, this);
  }
  wl_surface_commit(surface_);
}

// False only without a viewporter. True does not prove that anything was shown: a surface not yet
// configured, closed or without a size returns it with no commit made. No frame callback is asked
// for, so a cover leaves FrameShown to earlier commits.
bool OutputSurface::CommitCover(wl_buffer* pixel) {
  if (globals_.viewporter == nullptr) return false;
  if (!Configured() || closed_ || logical_.width <= 0 || logical_.height <= 0) return true;
  Attach(pixel, true);
  wl_surface_damage_buffer(surface_, 0, 0, INT32_MAX, INT32_MAX);
  wl_surface_commit(surface_);
  return true;
}

const zwlr_layer_surface_v1_listener kLayerListener{
    .configure =
        [](void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
           uint32_t height) {
          // Acknowledged before the size is passed on, so a commit that follows from it already
          // answers this configure.
          zwlr_layer_surface_v1_ack_configure(layer, serial);
          static_cast<LayerSurface*>(data)->OnConfigure(
              {static_cast<int>(width), static_cast<int>(height)});
        },
    .closed = [](void* data, zwlr_layer_surface_v1*) { static_cast<LayerSurface*>(data)->OnClosed(); },
};

LayerSurface::LayerSurface(const SurfaceGlobals& globals, wl_output* output,
                           OutputSurfaceEvents& events)
    : OutputSurface(globals, output, events),
      layer_(zwlr_layer_shell_v1_get_layer_surface(globals.layerShell, surface_, output,
                                                   ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, kNamespace)) {
  zwlr_layer_surface_v1_add_listener(layer_, &kLayerListener, this);
  zwlr_layer_surface_v1_set_anchor(
      layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                  ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  zwlr_layer_surface_v1_set_size(layer_, 0, 0);
  // Minus one lets the surface reach under panels that have reserved space for themselves.
  zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
  zwlr_layer_surface_v1_set_keyboard_interactivity(
      layer_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
  // The first commit carries no buffer: the compositor answers with the size.
  wl_surface_commit(surface_);
}

// Runs before the base destructor, so the role object is gone before its wl_surface, as the
// protocol wants.
LayerSurface::~LayerSurface() { zwlr_layer_surface_v1_destroy(layer_); }

const xdg_surface_listener kXdgSurfaceListener{
    .configure =
        [](void* data, xdg_surface* xdg, uint32_t serial) {
          xdg_surface_ack_configure(xdg, serial);
          static_cast<FullscreenSurface*>(data)->OnConfigure();
        },
};

// The size here is only a proposal. It takes effect with the xdg_surface configure that closes the
// same batch of events, which is the one to be acknowledged.
const xdg_toplevel_listener kToplevelListener{
    .configure =
        [](void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
          static_cast<FullscreenSurface*>(data)->OnProposed({width, height});
        },
    .close = [](void* data, xdg_toplevel*) { static_cast<FullscreenSurface*>(data)->OnCloseAsked(); },
    .configure_bounds = [](void*, xdg_toplevel*, int32_t, int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

FullscreenSurface::FullscreenSurface(const SurfaceGlobals& globals, wl_output* output,
                                     OutputSurfaceEvents& events)
    : OutputSurface(globals, output, events),
      xdg_(xdg_wm_base_get_xdg_surface(globals.windowManager, surface_)),
      toplevel_(xdg_surface_get_toplevel(xdg_)) {
  xdg_surface_add_listener(xdg_, &kXdgSurfaceListener, this);
  xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
  // The temporary string lives until the call returns, by which time the request has copied the
  // text.
  xdg_toplevel_set_title(toplevel_, std::string(layout::kApplicationTitle).c_str());
  xdg_toplevel_set_app_id(toplevel_, kAppId);
  // Asked before the first commit, so that the compositor can answer it with the fullscreen size.
  xdg_toplevel_set_fullscreen(toplevel_, output);
  // Carries no buffer: xdg-shell forbids attaching one before the first configure is acknowledged.
  wl_surface_commit(surface_);
}

FullscreenSurface::~FullscreenSurface() {
  // The order is fixed by the protocol: toplevel, then xdg_surface, then the wl_surface in the
  // base destructor.
  xdg_toplevel_destroy(toplevel_);
  xdg_surface_destroy(xdg_);
}

}  // namespace mirvalo::wayland
