/*
 * Makes zeroed shared memory and wraps it in wl_buffers. MapSharedMemory leaves both descriptor
 * and mapping to its caller; ShmPicture builds on it, lets the callback draw, then gives up both,
 * so its caller has only the buffer to destroy.
 */
#include "shm_picture.h"

#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstddef>

namespace mirvalo::wayland {

std::optional<SharedMemory> MapSharedMemory(const char* name, std::size_t bytes) {
  const int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd < 0) return std::nullopt;
  void* memory = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(bytes)) == 0)
    memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    return std::nullopt;
  }
  return SharedMemory{fd, static_cast<unsigned char*>(memory)};
}

wl_buffer* ShmPicture(wl_shm* shm, const char* name, int width, int height, std::uint32_t format,
                      const std::function<void(unsigned char* pixels, int stride)>& fill) {
  if (width <= 0 || height <= 0) return nullptr;
  const int stride = width * 4;
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  // A wl_shm pool's size and offsets are signed 32-bit numbers.
  if (bytes > static_cast<std::size_t>(INT32_MAX)) return nullptr;
  const std::optional<SharedMemory> memory = MapSharedMemory(name, bytes);
  if (!memory) return nullptr;
  fill(memory->data, stride);
  munmap(memory->data, bytes);
  wl_shm_pool* pool = wl_shm_create_pool(shm, memory->fd, static_cast<int32_t>(bytes));
  // The request to make the pool holds its own duplicate of the descriptor, and the buffer keeps
  // the memory alive once the pool is destroyed.
  close(memory->fd);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, format);
  wl_shm_pool_destroy(pool);
  return buffer;
}

}  // namespace mirvalo::wayland
