/*
 * Connects to the compositor, binds the globals the program uses and keeps the list of outputs
 * current. Open makes the connection and waits one round trip, during which the registry listener
 * hands each global to Announced; it then checks that the needed ones came and fills globals_.
 * Settle is a second round trip, for the first events of the objects just bound. Later, Removed
 * and the outputs' own marks record changes, which TakeOutputsChanged reports and clears.
 */
#include "wayland_connection.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace mirvalo::wayland {
namespace {

// Damage in buffer coordinates needs version 4 of the compositor.
constexpr std::uint32_t kCompositorVersion = 4;
// Version 4 names outputs by their connectors.
constexpr std::uint32_t kOutputVersion = 4;
// Version 5 reports wheel notches (discrete axis steps).
constexpr std::uint32_t kSeatVersion = 5;
// This and the other versions are upper limits: Bind settles for less when less is offered.
constexpr std::uint32_t kLayerShellVersion = 4;
// Version 3 ends an output's description with wl_output's "done".
constexpr std::uint32_t kXdgOutputVersion = 3;
constexpr std::uint32_t kWmBaseVersion = 2;

// The compositor pings to learn whether a client still answers.
const xdg_wm_base_listener kWmBaseListener{
    .ping = [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

// Binding a higher version than the one announced is a protocol error, so the lower of the two is
// used: an output offered at 3 and wanted at 4 is bound at 3.
template <typename T>
T* Bind(wl_registry* registry, std::uint32_t global, const wl_interface& interface,
        std::uint32_t offered, std::uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, global, &interface, std::min(offered, wanted)));
}

}  // namespace

const wl_registry_listener WaylandConnection::kRegistryListener{
    .global =
        [](void* data, wl_registry*, uint32_t global, const char* interface, uint32_t version) {
          static_cast<WaylandConnection*>(data)->Announced(global, interface, version);
        },
    .global_remove =
        [](void* data, wl_registry*, uint32_t global) {
          static_cast<WaylandConnection*>(data)->Removed(global);
        },
};

// Follows the path libwayland would try: with "wayland-1" and "/run/user/1000" it looks at
// /run/user/1000/wayland-1, while a name that starts with a slash is taken as the whole path. Each
// check assumes the ones before it passed, so the last line is reached only for a socket that
// exists.
std::string ConnectFailure(const char* display, const char* runtimeDir) {
  const std::string name = display != nullptr && *display != '\0' ? display : "wayland-0";
  std::string path = name;
  // The name is never empty here, as the default replaces an empty one.
  if (name.front() != '/') {
    if (runtimeDir == nullptr || *runtimeDir == '\0')
      return "WAYLAND_DISPLAY is \"" + name + "\" but XDG_RUNTIME_DIR is not set";
    path = std::string(runtimeDir) + "/" + name;
  }
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return "no Wayland compositor at " + path + ": there is no such socket";
    return "no Wayland compositor at " + path + ": " + std::strerror(errno);
  }
  if (!S_ISSOCK(st.st_mode)) return path + " is not a socket, so no Wayland compositor";
  return "no Wayland compositor answers at " + path;
}

std::variant<std::unique_ptr<WaylandConnection>, std::string> WaylandConnection::Open() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return ConnectFailure(name, std::getenv("XDG_RUNTIME_DIR"));
  const std::string at = std::string("the Wayland compositor at ") + (name != nullptr ? name : "");
  std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
  // The globals existing at connection are announced before the round trip is answered, so a
  // pointer still null after it means the global was not offered in a usable version. On the
  // returns below, the unique_ptr closes the connection.
  if (wl_display_roundtrip(display) < 0) return at + " closed the connection";
  if (connection->compositor_ == nullptr || connection->shm_ == nullptr)
    return at + " offers no surfaces in shared memory (wl_compositor 4 and wl_shm)";
  if (connection->layerShell_ == nullptr && connection->wmBase_ == nullptr)
    return at + " offers neither the layer shell nor xdg-shell";
  WaylandConnection& c = *connection;
  // Filled only now that the pointers are bound, as it holds copies of them. WindowManager() puts
  // null in place of xdg-shell when the layer shell is there.
  c.globals_ = {c.display_, c.compositor_, c.layerShell_, c.WindowManager(), c.viewporter_,
                c.subcompositor_,
                [&c](wl_output* proxy) -> std::optional<SurfaceGlobals::OutputFacts> {
                  const Output* o = c.Find(proxy);
                  if (o == nullptr) return std::nullopt;
                  const MonitorRect rect = o->Monitor().rect;
                  return SurfaceGlobals::OutputFacts{o->State().scale, {rect.width, rect.height}};
                }};
  return connection;
}

void WaylandConnection::Settle() {
  wl_display_roundtrip(display_);
  // The outputs as they are now are where the saver starts, not a change.
  outputsChanged_ = false;
  // Called for its effect alone: it clears each output's mark, so that the next TakeOutputsChanged
  // reports only what came later.
  for (auto& o : outputs_) o->TakeChanged();
}

// Nothing is bound yet: the listener runs only when events are dispatched, first in Open's round
// trip.
WaylandConnection::WaylandConnection(wl_display* display) : display_(display) {
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
}

// Proxies must go before the display that carries their requests, so the outputs go first and the
// disconnect comes last.
WaylandConnection::~WaylandConnection() {
  outputs_.clear();
  if (seat_ != nullptr) {
    // Release tells the compositor that the seat is no longer used, but older versions lack the
    // request; for them only the client's side is freed. The layer shell below is treated
    // likewise.
    if (wl_seat_get_version(seat_) >= WL_SEAT_RELEASE_SINCE_VERSION)
      wl_seat_release(seat_);
    else
      wl_seat_destroy(seat_);
  }
  if (xdgOutputs_ != nullptr) zxdg_output_manager_v1_destroy(xdgOutputs_);
  if (viewporter_ != nullptr) wp_viewporter_destroy(viewporter_);
  if (subcompositor_ != nullptr) wl_subcompositor_destroy(subcompositor_);
  if (wmBase_ != nullptr) xdg_wm_base_destroy(wmBase_);
  if (layerShell_ != nullptr) {
    if (zwlr_layer_shell_v1_get_version(layerShell_) >= ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION)
      zwlr_layer_shell_v1_destroy(layerShell_);
    else
      wl_proxy_destroy(reinterpret_cast<wl_proxy*>(layerShell_));
  }
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

// Of each kind but outputs the first one announced is kept and others are ignored. A wl_compositor
// older than version 4 is passed over, which leaves compositor_ null and makes Open fail.
void WaylandConnection::Announced(std::uint32_t global, const char* interface,
                                  std::uint32_t version) {
  const auto is = [&](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
  if (is(wl_compositor_interface) && compositor_ == nullptr &&
      version >= kCompositorVersion) {
    compositor_ = Bind<wl_compositor>(registry_, global, wl_compositor_interface, version,
                                      kCompositorVersion);
  } else if (is(wl_shm_interface) && shm_ == nullptr) {
    shm_ = Bind<wl_shm>(registry_, global, wl_shm_interface, version, 1);
  } else if (is(zwlr_layer_shell_v1_interface) && layerShell_ == nullptr) {
    layerShell_ = Bind<zwlr_layer_shell_v1>(registry_, global, zwlr_layer_shell_v1_interface,
                                            version, kLayerShellVersion);
  } else if (is(xdg_wm_base_interface) && wmBase_ == nullptr) {
    wmBase_ = Bind<xdg_wm_base>(registry_, global, xdg_wm_base_interface, version, kWmBaseVersion);
    xdg_wm_base_add_listener(wmBase_, &kWmBaseListener, this);
  } else if (is(wp_viewporter_interface) && viewporter_ == nullptr) {
    viewporter_ = Bind<wp_viewporter>(registry_, global, wp_viewporter_interface, version, 1);
  } else if (is(wl_subcompositor_interface) && subcompositor_ == nullptr) {
    subcompositor_ = Bind<wl_subcompositor>(registry_, global, wl_subcompositor_interface, version, 1);
  } else if (is(wl_seat_interface) && seat_ == nullptr) {
    seat_ = Bind<wl_seat>(registry_, global, wl_seat_interface, version, kSeatVersion);
  } else if (is(zxdg_output_manager_v1_interface) && xdgOutputs_ == nullptr) {
    xdgOutputs_ = Bind<zxdg_output_manager_v1>(registry_, global, zxdg_output_manager_v1_interface,
                                               version, kXdgOutputVersion);
    // Globals come in no fixed order. Outputs announced before the manager are described here;
    // later ones are described as they are added, and until the manager comes they are handed
    // null.
    for (auto& o : outputs_) o->Describe(xdgOutputs_);
  } else if (is(wl_output_interface)) {
    outputs_.push_back(std::make_unique<Output>(
        Bind<wl_output>(registry_, global, wl_output_interface, version, kOutputVersion), global));
    outputs_.back()->Describe(xdgOutputs_);
  }
}

// Only outputs are looked up by their global's number; the removal of another global changes
// nothing here.
void WaylandConnection::Removed(std::uint32_t global) {
  const auto it = std::find_if(outputs_.begin(), outputs_.end(),
                               [&](const auto& o) { return o->Global() == global; });
  if (it == outputs_.end()) return;
  // The handler runs while the proxy is still valid and Find still knows it, so whatever uses the
  // output can let go of it before the erase.
  if (outputGone_) outputGone_((*it)->Proxy());
  outputs_.erase(it);
  outputsChanged_ = true;
}

// The pointers are borrowed: each is good only until its output is removed.
std::vector<const Output*> WaylandConnection::Outputs() const {
  std::vector<const Output*> ready;
  for (const auto& o : outputs_)
    if (o->Ready()) ready.push_back(o.get());
  return ready;
}

// Unlike Outputs, this also finds an output that is not ready yet.
const Output* WaylandConnection::Find(wl_output* proxy) const {
  for (const auto& o : outputs_)
    if (o->Proxy() == proxy) return o.get();
  return nullptr;
}

bool WaylandConnection::TakeOutputsChanged() {
  bool changed = outputsChanged_;
  outputsChanged_ = false;
  // TakeChanged stands first so that it runs for each output. The other way round, one change
  // found would skip the rest, and their marks would be reported again at the next call.
  for (auto& o : outputs_) changed = o->TakeChanged() || changed;
  return changed;
}

}  // namespace mirvalo::wayland
