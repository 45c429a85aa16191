#pragma once
#include <wayland-client.h>

#include <array>
#include <vector>

#include "core/draw/rect.h"
#include "core/window/saver_shell.h"

namespace mirvalo::wayland {

// Two XRGB8888 buffers of one size in one shared-memory pool, made once
// per size: while the compositor reads one, the other is written. Each
// remembers the parts written into the other since it was last written
// itself, which it must be brought up to date with before it is shown.
class ShmBuffers final {
 public:
  struct Buffer {
    wl_buffer* buffer = nullptr;
    unsigned char* data = nullptr;
    bool busy = false;        // attached and not yet released
    std::vector<Rect> stale;  // what it lacks of the other's pixels
  };

  explicit ShmBuffers(wl_shm* shm);
  ~ShmBuffers();
  ShmBuffers(const ShmBuffers&) = delete;
  ShmBuffers& operator=(const ShmBuffers&) = delete;

  // Makes a pair of this size, black, unless the pair has that size.
  // Throws std::runtime_error, naming the size, when the memory cannot be
  // had; the pair is then empty.
  void Resize(Size size);
  Size CurrentSize() const { return size_; }
  int Stride() const { return size_.width * 4; }

  // One black pixel, made once, to be stretched over an output whose
  // buffers cannot be had; null when even that cannot.
  wl_buffer* BlackPixel();

  // A buffer the compositor is not reading; null when both are busy or
  // there are none.
  Buffer* Free();
  // `written` has just been written in these parts: the other buffer
  // lacks them.
  void Written(Buffer& written, const std::vector<Rect>& parts);

 private:
  void Release();

  wl_shm* shm_;
  Size size_;
  void* memory_ = nullptr;
  std::size_t bytes_ = 0;
  std::array<Buffer, 2> buffers_;
  wl_buffer* black_ = nullptr;
};

}  // namespace mirvalo::wayland
