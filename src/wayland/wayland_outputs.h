#pragma once
#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/window/monitor_changes.h"

struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace mirvalo::wayland {

// One wl_output as its last "done" event left it.
struct OutputState {
  std::string name;  // the connector's name (version 4), empty before it
  // Where the compositor places it and its size there, in the layout's
  // logical units (xdg-output; wl_output's own position is 0, 0 on many
  // compositors).
  int x = 0, y = 0;
  int logicalWidth = 0, logicalHeight = 0;
  int modeWidth = 0, modeHeight = 0;
  int transform = WL_OUTPUT_TRANSFORM_NORMAL;
  int scale = 1;
  bool operator==(const OutputState&) const = default;
};

// An output the compositor announced: its state takes effect only with
// the "done" that ends each group of events.
class Output final {
 public:
  Output(wl_output* proxy, std::uint32_t global);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  wl_output* Proxy() const { return proxy_; }
  std::uint32_t Global() const { return global_; }
  // Whether a first "done" has come: before it nothing about it is known.
  bool Ready() const { return ready_; }
  const OutputState& State() const { return state_; }
  // The monitor it makes: its name (or the global's number on a
  // compositor too old to name outputs) and its rectangle in the layout.
  DisplayMonitor Monitor() const;
  // Asks for its place in the layout.
  void Describe(zxdg_output_manager_v1* manager);

  // Whether a "done" changed anything since the last call.
  bool TakeChanged();

 private:
  static const wl_output_listener kListener;
  void Done();

  wl_output* proxy_;
  zxdg_output_v1* xdg_ = nullptr;
  std::uint32_t global_;
  OutputState state_, pending_;
  bool ready_ = false;
  bool changed_ = false;
};

}  // namespace mirvalo::wayland
