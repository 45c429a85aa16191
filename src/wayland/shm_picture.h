#pragma once
#include <wayland-client.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace mirvalo::wayland {

// A new file of `bytes` zero bytes in shared memory, mapped for writing:
// what a wl_shm pool is made from. The caller closes the file and unmaps
// the memory. nullopt when there is none to be had.
struct SharedMemory {
  int fd;
  unsigned char* data;
};
std::optional<SharedMemory> MapSharedMemory(const char* name, std::size_t bytes);

// A buffer of width x height pixels in `format` (4 bytes a pixel), in
// shared memory of its own, which `fill` writes (given it zeroed, with its
// stride) before the compositor sees it. Only the compositor keeps the
// memory mapped afterwards. Null when there is no memory for it.
wl_buffer* ShmPicture(wl_shm* shm, const char* name, int width, int height, std::uint32_t format,
                      const std::function<void(unsigned char* pixels, int stride)>& fill);

}  // namespace mirvalo::wayland
