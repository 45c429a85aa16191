#pragma once
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "wayland_outputs.h"

struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;

namespace mirvalo::wayland {

// The connection to the compositor and the globals the saver binds: the
// compositor, shared memory, the layer shell, the first seat and every
// output, followed as outputs come and go.
class WaylandConnection final {
 public:
  // Connects to WAYLAND_DISPLAY and binds the globals. Null when there is
  // no compositor or it offers no layer shell: the saver then has no
  // place on Wayland.
  static std::unique_ptr<WaylandConnection> Open();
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
  wl_seat* Seat() const { return seat_; }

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
  wl_seat* seat_ = nullptr;
  zxdg_output_manager_v1* xdgOutputs_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
  bool outputsChanged_ = false;
  std::function<void(wl_output*)> outputGone_;
};

}  // namespace mirvalo::wayland
