#include "wayland_outputs.h"

namespace mirvalo::wayland {

const wl_output_listener Output::kListener{
    .geometry =
        [](void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*,
           const char*, int32_t transform) {
          auto* o = static_cast<Output*>(data);
          o->pending_.x = x;
          o->pending_.y = y;
          o->pending_.transform = transform;
        },
    .mode =
        [](void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
          if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
          auto* o = static_cast<Output*>(data);
          o->pending_.modeWidth = width;
          o->pending_.modeHeight = height;
        },
    .done =
        [](void* data, wl_output*) {
          auto* o = static_cast<Output*>(data);
          o->changed_ = o->changed_ || !o->ready_ || o->pending_ != o->state_;
          o->state_ = o->pending_;
          o->ready_ = true;
        },
    .scale = [](void* data, wl_output*, int32_t factor) {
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

Output::~Output() {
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
  const int width = turned ? state_.modeHeight : state_.modeWidth;
  const int height = turned ? state_.modeWidth : state_.modeHeight;
  std::string id = state_.name.empty() ? "output-" + std::to_string(global_) : state_.name;
  return {std::move(id), {state_.x, state_.y, width, height}};
}

bool Output::TakeChanged() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

}  // namespace mirvalo::wayland
