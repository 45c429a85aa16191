#include "shm_buffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace mirvalo::wayland {
namespace {

const wl_buffer_listener kBufferListener{
    [](void* data, wl_buffer* buffer) {
      auto* b = static_cast<ShmBuffers::Buffer*>(data);
      if (b->buffer == buffer) b->busy = false;
    },
};

std::runtime_error NoMemory(Size size) {
  return std::runtime_error("no shared memory for two " + std::to_string(size.width) + " x " +
                            std::to_string(size.height) + " buffers");
}

constexpr std::size_t kMostStaleParts = 32;

}  // namespace

ShmBuffers::ShmBuffers(wl_shm* shm) : shm_(shm) {}

ShmBuffers::~ShmBuffers() {
  Release();
  if (black_ != nullptr) wl_buffer_destroy(black_);
}

wl_buffer* ShmBuffers::BlackPixel() {
  if (black_ != nullptr) return black_;
  // A new file reads as zeros: black in XRGB, with nothing to map.
  const int fd = memfd_create("mirvalo-black", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, 4) != 0) {
    close(fd);
    return nullptr;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, 4);
  close(fd);
  black_ = wl_shm_pool_create_buffer(pool, 0, 1, 1, 4, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  return black_;
}

void ShmBuffers::Release() {
  for (Buffer& b : buffers_) {
    if (b.buffer != nullptr) wl_buffer_destroy(b.buffer);
    b = Buffer{};
  }
  if (memory_ != nullptr) munmap(memory_, bytes_);
  memory_ = nullptr;
  bytes_ = 0;
  size_ = {};
}

void ShmBuffers::Resize(Size size) {
  if (size == size_) return;
  Release();
  if (size.width <= 0 || size.height <= 0) return;
  const std::size_t one = static_cast<std::size_t>(size.width) * 4 * static_cast<std::size_t>(size.height);
  if (one > static_cast<std::size_t>(INT32_MAX) / 2) throw NoMemory(size);
  const std::size_t bytes = one * 2;

  const int fd = memfd_create("mirvalo-buffers", MFD_CLOEXEC);
  if (fd < 0) throw NoMemory(size);
  if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    close(fd);
    throw NoMemory(size);
  }
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    throw NoMemory(size);
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(bytes));
  close(fd);
  memory_ = memory;
  bytes_ = bytes;
  size_ = size;
  for (std::size_t i = 0; i < buffers_.size(); ++i) {
    Buffer& b = buffers_[i];
    b.data = static_cast<unsigned char*>(memory) + i * one;
    b.buffer = wl_shm_pool_create_buffer(pool, static_cast<int32_t>(i * one), size.width,
                                         size.height, Stride(), WL_SHM_FORMAT_XRGB8888);
    wl_buffer_add_listener(b.buffer, &kBufferListener, &b);
  }
  wl_shm_pool_destroy(pool);
}

ShmBuffers::Buffer* ShmBuffers::Free() {
  for (Buffer& b : buffers_)
    if (b.buffer != nullptr && !b.busy) return &b;
  return nullptr;
}

void ShmBuffers::Written(Buffer& written, const std::vector<Rect>& parts) {
  written.stale.clear();
  for (Buffer& other : buffers_) {
    if (&other == &written) continue;
    other.stale.insert(other.stale.end(), parts.begin(), parts.end());
    // A buffer left unused for many frames lacks one box, not a list that
    // grows without end.
    if (other.stale.size() > kMostStaleParts) {
      Rect all = other.stale.front();
      for (const Rect& r : other.stale) all = Union(all, r);
      other.stale.assign(1, all);
    }
  }
}

}  // namespace mirvalo::wayland
