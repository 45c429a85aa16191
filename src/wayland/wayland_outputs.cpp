/*
 * Collects what the compositor says about one output and turns it into a monitor's name and
 * rectangle. Events of wl_output and, after Describe, of xdg-output write only to pending_. Done
 * copies that whole to state_, which Monitor reads, so a half-delivered group of events never
 * shows. TakeChanged then reports once that something differed.
 */
#include "wayland_outputs.h"

#include "xdg-output-unstable-v1-client-protocol.h"

namespace mirvalo::wayland {

const wl_output_listener Output::kListener{
    .geometry =
        [](void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*,
           const char*, int32_t transform) {
          auto* o = static_cast<Output*>(data);
          // Once xdg_ exists, x and y belong to its logical position, and a later geometry event
          // must not overwrite them.
          if (o->xdg_ == nullptr) {
            o->pending_.x = x;
            o->pending_.y = y;
          }
          o->pending_.transform = transform;
        },
    .mode =
        [](void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
          // Modes that are not the current one may be announced too and would give a wrong size.
          if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
          auto* o = static_cast<Output*>(data);
          o->pending_.modeWidth = width;
          o->pending_.modeHeight = height;
        },
    .done = [](void* data, wl_output*) { static_cast<Output*>(data)->Done(); },
    .scale = [](void* data, wl_output*, int32_t factor) {
      // Monitor divides by the scale, so a factor of 0 or less is stored as 1.
      static_cast<Output*>(data)->pending_.scale = factor > 0 ? factor : 1;
    },
    .name = [](void* data, wl_output*, const char* name) {
      static_cast<Output*>(data)->pending_.name = name != nullptr ? name : "";
    },
    .description = [](void*, wl_output*, const char*) {},
};

Output::Output(wl_output* proxy, std::uint32_t global) : proxy_(proxy), global_(global) {
  wl_output_add_listener(proxy_, &kListener, this);
}

void Output::Describe(zxdg_output_manager_v1* manager) {
  // libwayland keeps the pointer to this table rather than a copy, so it must outlive the call.
  static const zxdg_output_v1_listener listener{
      .logical_position =
          [](void* data, zxdg_output_v1*, int32_t x, int32_t y) {
            auto* o = static_cast<Output*>(data);
            o->pending_.x = x;
            o->pending_.y = y;
          },
      .logical_size =
          [](void* data, zxdg_output_v1*, int32_t width, int32_t height) {
            auto* o = static_cast<Output*>(data);
            o->pending_.logicalWidth = width;
            o->pending_.logicalHeight = height;
          },
      // Version 3 ends each group with wl_output's own "done" instead.
      .done = [](void* data, zxdg_output_v1*) { static_cast<Output*>(data)->Done(); },
      .name = [](void* data, zxdg_output_v1*, const char* name) {
        auto* o = static_cast<Output*>(data);
        if (name != nullptr && o->pending_.name.empty()) o->pending_.name = name;
      },
      .description = [](void*, zxdg_output_v1*, const char*) {},
  };
  if (xdg_ != nullptr || manager == nullptr) return;
  xdg_ = zxdg_output_manager_v1_get_xdg_output(manager, proxy_);
  zxdg_output_v1_add_listener(xdg_, &listener, this);
}

void Output::Done() {
  // The first done counts as a change even if all values are still the defaults. A change not yet
  // taken stays noted when a later done brings nothing new.
  changed_ = changed_ || !ready_ || pending_ != state_;
  state_ = pending_;
  ready_ = true;
}

Output::~Output() {
  if (xdg_ != nullptr) zxdg_output_v1_destroy(xdg_);
  if (wl_output_get_version(proxy_) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
    wl_output_release(proxy_);
  else
    wl_output_destroy(proxy_);
}

DisplayMonitor Output::Monitor() const {
  const bool turned = state_.transform == WL_OUTPUT_TRANSFORM_90 ||
                      state_.transform == WL_OUTPUT_TRANSFORM_270 ||
                      state_.transform == WL_OUTPUT_TRANSFORM_FLIPPED_90 ||
                      state_.transform == WL_OUTPUT_TRANSFORM_FLIPPED_270;
  // A mode of 1920x1080 turned by 90 degrees at scale 2 becomes 1080x1920 here and 540x960 after
  // the division.
  int width = turned ? state_.modeHeight : state_.modeWidth;
  int height = turned ? state_.modeWidth : state_.modeHeight;
  // The logical size already includes turn and scale, so it is used as it is.
  if (state_.logicalWidth > 0 && state_.logicalHeight > 0) {
    width = state_.logicalWidth;
    height = state_.logicalHeight;
  } else {
    width /= state_.scale;
    height /= state_.scale;
  }
  std::string id = state_.name.empty() ? "output-" + std::to_string(global_) : state_.name;
  return {std::move(id), {state_.x, state_.y, width, height}};
}

bool Output::TakeChanged() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

}  // namespace mirvalo::wayland
