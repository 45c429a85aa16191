#include "shm_buffers.h"

#include "shm_picture.h"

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

// A commit brings a few dozen tight parts; the buffers take turns.
constexpr std::size_t kMostStaleParts = 128;
constexpr std::size_t kPage = 4096;
// A new image is drawn whole in the frames of its first two ticks.
constexpr int kThinnings = 3;

// Black, whatever its unused byte holds.
bool Black(const unsigned char* page, std::size_t bytes) {
  const auto* p = reinterpret_cast<const std::uint32_t*>(page);
  for (std::size_t i = 0; i < bytes / 4; ++i)
    if ((p[i] & 0xFFFFFFu) != 0) return false;
  return true;
}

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
  const std::optional<SharedMemory> memory = MapSharedMemory("mirvalo-image", bytes);
  if (!memory) return false;
  if (!RoomForFonts()) {
    munmap(memory->data, bytes);
    close(memory->fd);
    return false;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm_, memory->fd, static_cast<int32_t>(bytes));
  close(memory->fd);
  b.data = memory->data;
  b.bytes = bytes;
  b.busy = false;
  b.thinnings = kThinnings;
  b.committed = false;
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

void ShmBuffers::GiveBackBlack(Buffer& b) {
  if (b.thinnings <= 0 || !b.committed) return;
  --b.thinnings;
  b.committed = false;
  // A page not in memory is black already; reading it would bring it in.
  std::vector<unsigned char> in((b.bytes + kPage - 1) / kPage, 1);
  mincore(b.data, b.bytes, in.data());
  std::size_t from = 0;  // the first black page of a run
  for (std::size_t at = 0;; at += kPage) {
    const bool end = at + kPage > b.bytes;
    if (!end && ((in[at / kPage] & 1) == 0 || Black(b.data + at, kPage))) continue;
    // A removed page of shared memory reads as zeros: black.
    if (at > from) madvise(b.data + from, at - from, MADV_REMOVE);
    if (end) return;
    from = at + kPage;
  }
}

void ShmBuffers::CopyStale(const Buffer& from, Buffer& to) {
  const Rect image{0, 0, size_.width, size_.height};
  if (to.stale.size() == 1 && to.stale.front() == image) {
    // A new buffer is black: only the pages that hold something are
    // copied, the rest left unused.
    for (std::size_t at = 0; at < from.bytes; at += kPage) {
      const std::size_t bytes = std::min(kPage, from.bytes - at);
      if (!Black(from.data + at, bytes)) std::memcpy(to.data + at, from.data + at, bytes);
    }
    to.stale.clear();
    return;
  }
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
  if (held.buffer == nullptr) return std::nullopt;
  if (!held.busy) {
    // Drawn whole, shown, and given back by the compositor: its black
    // can go before anything more is drawn.
    GiveBackBlack(held);
    return std::nullopt;
  }
  Buffer& other = buffers_[1 - current_];
  if (other.buffer == nullptr) {
    if (!Make(other)) return std::nullopt;
    other.stale.assign(1, Rect{0, 0, size_.width, size_.height});
  }
  // The compositor has not yet given back the buffer shown before: the
  // image stays where it is, and a frame drawn half over it shows until
  // the next commit.
  if (other.busy) return std::nullopt;
  GiveBackBlack(other);
  CopyStale(held, other);
  current_ = 1 - current_;
  return Block{other.data, Stride()};
}

void ShmBuffers::Committed(const std::vector<Rect>& parts) {
  Buffer& shown = buffers_[current_];
  shown.busy = true;
  shown.committed = true;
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
