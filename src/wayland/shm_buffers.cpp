#include "shm_buffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace mirvalo::wayland {
namespace {

// Cairo takes a block even for an empty image.
unsigned char gEmptyImage[4];

constexpr std::size_t kMostStaleParts = 32;

}  // namespace

const wl_buffer_listener ShmBuffers::kListener{
    [](void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; },
};

ShmBuffers::ShmBuffers(wl_shm* shm) : shm_(shm) {}

ShmBuffers::~ShmBuffers() {
  Drop();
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

void ShmBuffers::Release(Buffer& b) {
  if (b.buffer != nullptr) wl_buffer_destroy(b.buffer);
  if (b.data != nullptr) munmap(b.data, b.bytes);
  b = Buffer{};
}

void ShmBuffers::Drop() {
  for (Buffer& b : buffers_) Release(b);
  current_ = 0;
  size_ = {};
}

bool ShmBuffers::Make(Buffer& b) {
  const std::size_t bytes =
      static_cast<std::size_t>(size_.width) * 4 * static_cast<std::size_t>(size_.height);
  if (bytes > static_cast<std::size_t>(INT32_MAX)) return false;
  // A new file reads as zeros, black in XRGB.
  const int fd = memfd_create("mirvalo-image", MFD_CLOEXEC);
  if (fd < 0) return false;
  void* memory = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(bytes)) == 0)
    memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory != MAP_FAILED && !RoomForFonts()) {
    munmap(memory, bytes);
    memory = MAP_FAILED;
  }
  if (memory == MAP_FAILED) {
    close(fd);
    return false;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(bytes));
  close(fd);
  b.data = static_cast<unsigned char*>(memory);
  b.bytes = bytes;
  b.busy = false;
  b.stale.clear();
  b.buffer = wl_shm_pool_create_buffer(pool, 0, size_.width, size_.height, Stride(),
                                       WL_SHM_FORMAT_XRGB8888);
  wl_buffer_add_listener(b.buffer, &kListener, &b);
  wl_shm_pool_destroy(pool);
  return true;
}

PixelStore::Block ShmBuffers::Provide(int width, int height) {
  Drop();
  if (width <= 0 || height <= 0) return {gEmptyImage, 4};
  size_ = {width, height};
  if (!Make(buffers_[0])) {
    size_ = {};
    throw std::runtime_error("no shared memory for a " + std::to_string(width) + " x " +
                             std::to_string(height) + " image");
  }
  return {buffers_[0].data, Stride()};
}

void ShmBuffers::CopyStale(const Buffer& from, Buffer& to) {
  const Rect image{0, 0, size_.width, size_.height};
  for (const Rect& part : to.stale) {
    const Rect r = Intersect(part, image);
    for (int y = r.y; y < r.y + r.height; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * Stride() + static_cast<std::size_t>(r.x) * 4;
      std::memcpy(to.data + at, from.data + at, static_cast<std::size_t>(r.width) * 4);
    }
  }
  to.stale.clear();
}

std::optional<PixelStore::Block> ShmBuffers::BeforeWriting() {
  Buffer& held = buffers_[current_];
  if (held.buffer == nullptr || !held.busy) return std::nullopt;
  Buffer& other = buffers_[1 - current_];
  if (other.buffer == nullptr) {
    if (!Make(other)) return std::nullopt;
    other.stale.assign(1, Rect{0, 0, size_.width, size_.height});
  }
  // The compositor has not yet given back the buffer shown before: the
  // image stays where it is, and a frame drawn half over it shows until
  // the next commit.
  if (other.busy) return std::nullopt;
  CopyStale(held, other);
  current_ = 1 - current_;
  return Block{other.data, Stride()};
}

void ShmBuffers::Committed(const std::vector<Rect>& parts) {
  Buffer& shown = buffers_[current_];
  shown.busy = true;
  Buffer& other = buffers_[1 - current_];
  if (other.buffer == nullptr) return;
  other.stale.insert(other.stale.end(), parts.begin(), parts.end());
  // A buffer left unused for many frames lacks one box, not a list that
  // grows without end.
  if (other.stale.size() > kMostStaleParts) {
    Rect all = other.stale.front();
    for (const Rect& r : other.stale) all = Union(all, r);
    other.stale.assign(1, all);
  }
}

int ShmBuffers::Made() const {
  int made = 0;
  for (const Buffer& b : buffers_) made += b.buffer != nullptr ? 1 : 0;
  return made;
}

}  // namespace mirvalo::wayland
