#pragma once
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "output_surface.h"
#include "wayland_outputs.h"

struct wp_viewporter;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;

namespace mirvalo::wayland {

// Why no compositor could be had at WAYLAND_DISPLAY (`display`, a name in
// `runtimeDir` or a path of its own), in words for the user: nothing
// there, something there that is not a socket, or a socket nobody
// answers at. Looks at the file system only.
std::string ConnectFailure(const char* display, const char* runtimeDir);

// The connection to the compositor and the globals the saver binds: the
// compositor, shared memory, the layer shell or else xdg-shell, the
// viewporter, the subcompositor, the first seat and every output,
// followed as outputs come and go.
class WaylandConnection final {
 public:
  // Connects to WAYLAND_DISPLAY and binds the globals; on failure, a line
  // that says what failed (no compositor there, or one offering neither
  // the layer shell nor xdg-shell).
  static std::variant<std::unique_ptr<WaylandConnection>, std::string> Open();
  // Waits until the first states of the outputs and the seat are known.
  // Called once the seat's listener is in place: an event that comes to
  // a proxy with no listener is lost.
  void Settle();
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  wl_display* Display() const { return display_; }
  wl_compositor* Compositor() const { return compositor_; }
  wl_shm* Shm() const { return shm_; }
  zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
  // Null when the compositor has the layer shell.
  xdg_wm_base* WindowManager() const { return layerShell_ != nullptr ? nullptr : wmBase_; }
  wl_seat* Seat() const { return seat_; }

  // What the surfaces covering the outputs need of it.
  const SurfaceGlobals& Globals() const { return globals_; }

  // The outputs whose state is known, in the order they were announced.
  std::vector<const Output*> Outputs() const;
  const Output* Find(wl_output* proxy) const;
  // Whether an output came, went or changed since the last call.
  bool TakeOutputsChanged();
  // Called just before an output's proxy is destroyed.
  void OnOutputGone(std::function<void(wl_output*)> handler) { outputGone_ = std::move(handler); }

 private:
  explicit WaylandConnection(wl_display* display);
  static const wl_registry_listener kRegistryListener;
  void Announced(std::uint32_t global, const char* interface, std::uint32_t version);
  void Removed(std::uint32_t global);

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  xdg_wm_base* wmBase_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  wl_seat* seat_ = nullptr;
  zxdg_output_manager_v1* xdgOutputs_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
  bool outputsChanged_ = false;
  std::function<void(wl_output*)> outputGone_;
  SurfaceGlobals globals_;
};

}  // namespace mirvalo::wayland
