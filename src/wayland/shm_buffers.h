#pragma once
#include <wayland-client.h>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "cairo/cairo_canvas.h"
#include "core/draw/rect.h"
#include "core/window/saver_shell.h"

namespace mirvalo::wayland {

// The clock image in shared memory the compositor reads: the canvas draws
// straight into the buffer that is committed next, as X11's shared image.
//
// A buffer may not be written while the compositor holds it. One that
// copies a buffer when it is committed (a GL renderer) gives it back at
// once, and one buffer serves for good. One that reads it while it shows
// it (a software renderer) keeps it until the next is committed: the
// first time the image must be written while its buffer is held, a second
// is made, and from then on the two take turns, the one written next
// brought up to date first with what it missed while the other was shown.
//
// Most of a clock's picture is black and stays so, but a new image is
// drawn whole, black included, in its first ticks. Memory that is black
// throughout is given back (its pages read as black again) after each of
// a buffer's first commits, and the second buffer takes only the pages of
// the first that hold something: the two cost little more than the dial.
class ShmBuffers final : public PixelStore {
 public:
  explicit ShmBuffers(wl_shm* shm);
  ~ShmBuffers() override;
  ShmBuffers(const ShmBuffers&) = delete;
  ShmBuffers& operator=(const ShmBuffers&) = delete;

  // Black XRGB8888 memory of this size, in a buffer of its own. Throws
  // std::runtime_error, naming the size, when none can be had.
  Block Provide(int width, int height) override;
  void Drop() override;
  // Moves the image to the other buffer when the compositor holds the one
  // it is in.
  std::optional<Block> BeforeWriting() override;

  // The size of the image, none when there is no buffer.
  Size CurrentSize() const { return current().buffer != nullptr ? size_ : Size{}; }
  // The buffer the image is in; null without one.
  wl_buffer* Current() const { return current().buffer; }
  // The image's buffer is committed with these parts new in it.
  void Committed(const std::vector<Rect>& parts);
  // How many buffers the image has taken turns in so far.
  int Made() const;

  wl_shm* Shm() const { return shm_; }

  // One black pixel, made once, to be stretched over an output whose
  // image cannot be had; null when even that cannot.
  wl_buffer* BlackPixel();

 private:
  struct Buffer {
    wl_buffer* buffer = nullptr;
    unsigned char* data = nullptr;
    std::size_t bytes = 0;
    bool busy = false;        // committed and not yet given back
    int thinnings = 0;        // times its black is still to be given back
    bool committed = false;   // committed since its black was given back
    std::vector<Rect> stale;  // what it lacks of the other's pixels
  };
  static const wl_buffer_listener kListener;

  const Buffer& current() const { return buffers_[current_]; }
  int Stride() const { return size_.width * 4; }
  // A black buffer of the image's size; false when there is no memory.
  bool Make(Buffer& buffer);
  static void Release(Buffer& buffer);
  void CopyStale(const Buffer& from, Buffer& to);
  // Gives back the pages of `buffer` that are black throughout.
  static void GiveBackBlack(Buffer& buffer);

  wl_shm* shm_;
  Size size_;
  std::array<Buffer, 2> buffers_;
  std::size_t current_ = 0;
  wl_buffer* black_ = nullptr;
};

}  // namespace mirvalo::wayland
