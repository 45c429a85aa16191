#pragma once
#include <wayland-client.h>

#include <cstdint>
#include <functional>

namespace mirvalo::wayland {

// A buffer of width x height pixels in `format` (4 bytes a pixel), in
// shared memory of its own, which `fill` writes (given it zeroed, with its
// stride) before the compositor sees it. Only the compositor keeps the
// memory mapped afterwards. Null when there is no memory for it.
wl_buffer* ShmPicture(wl_shm* shm, const char* name, int width, int height, std::uint32_t format,
                      const std::function<void(unsigned char* pixels, int stride)>& fill);

}  // namespace mirvalo::wayland
