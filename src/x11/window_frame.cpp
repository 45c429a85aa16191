/*
 * Keeps the pixels of a window in client memory and sends rectangles of them to the X server.
 * Allocation tries a shared memory image first, then a plain one, and adds a separate RGB24 buffer
 * when the image's layout is not Cairo's. Drawing goes into whichever buffer Provide returns or
 * Resize wraps in a surface, and Put converts if needed before sending. After a shared put the
 * server may still be reading, so Finish has to come before the next drawing; Drop calls it itself
 * before releasing the memory.
 */
#include "window_frame.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace mirvalo::x11 {
namespace {

// A global, because an Xlib error handler gets no pointer of the caller's through which to report
// back.
bool g_attachFailed = false;

int NoteAttachFailure(Display*, XErrorEvent*) {
  g_attachFailed = true;
  return 0;
}

// A visual's colour component from an 8-bit value, for a mask such as 0xF800.
unsigned long Component(unsigned value, unsigned long mask) {
  // For mask 0xF800 the shift is 11 and there are 5 bits: value 200 becomes 200 >> 3 = 25, and 25
  // << 11 = 0xC800. Masks wider than 8 bits shift the value up instead, leaving the low bits zero.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const unsigned long scaled = bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8)
                                         : value >> (8 - bits);
  return (scaled << shift) & mask;
}

[[noreturn]] void NoImage(int width, int height, const char* why) {
  throw std::runtime_error("cannot make a " + std::to_string(width) + "x" +
                           std::to_string(height) + " image for the window: " + why);
}

}  // namespace

WindowFrame::WindowFrame(Display* display, Drawable window, Visual* visual, int depth)
    : display_(display), window_(window), visual_(visual), depth_(depth) {
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  // Shared memory only works when the server runs on this machine; the
  // attach below finds that out.
  shmPossible_ = XShmQueryExtension(display_) == True;
}

WindowFrame::~WindowFrame() {
  Drop();
  XFreeGC(display_, gc_);
}

// The returned block belongs to the frame and is valid until the next Provide, Resize or Drop.
PixelStore::Block WindowFrame::Provide(int width, int height) {
  Drop();
  Allocate(width, height);
  if (separate_ != nullptr) return {separate_, separateStride_};
  return {reinterpret_cast<unsigned char*>(image_->data), image_->bytes_per_line};
}

void WindowFrame::Resize(Size size) {
  const Block block = Provide(size.width, size.height);
  // Uses size_, which Allocate has clamped to zero or more, not the caller's size. The surface
  // only borrows the block, so Drop destroys it before the memory goes.
  surface_ = cairo_image_surface_create_for_data(block.data, CAIRO_FORMAT_RGB24, size_.width,
                                                 size_.height, block.stride);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    Drop();
    NoImage(size.width, size.height, "Cairo cannot draw into it");
  }
}

// Expects Drop to have run, since it overwrites the image pointers without releasing them. A
// failure leaves size_ empty and image_ null, which makes later puts do nothing.
void WindowFrame::Allocate(int width, int height) {
  // X has no empty images; an empty one keeps a hidden pixel.
  const int w = std::max(width, 1), h = std::max(height, 1);
  shm_ = shmPossible_ && AttachSharedImage(w, h);
  if (!shm_) AllocatePlainImage(w, h);
  if (!SameLayoutAsCairo()) {
    separateStride_ = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w);
    // Zeroed like the images themselves, so a new buffer starts black whichever path was taken.
    separate_ = separateStride_ > 0 ? static_cast<unsigned char*>(std::calloc(
                                          static_cast<std::size_t>(separateStride_) * h, 1))
                                    : nullptr;
    if (separate_ == nullptr) {
      Drop();
      NoImage(width, height, "out of memory");
    }
  }
  if (!RoomForFonts()) {
    Drop();
    NoImage(width, height, "out of memory");
  }
  // Holds the requested size, not the padded one: a 0x0 frame has a 1x1 image, but Put clips
  // against 0x0 and sends nothing.
  size_ = {std::max(width, 0), std::max(height, 0)};
}

bool WindowFrame::AttachSharedImage(int w, int h) {
  image_ = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                           &shmInfo_, static_cast<unsigned>(w), static_cast<unsigned>(h));
  if (image_ == nullptr) return false;
  // Releases the image structure alone; the segment, where there is one, is given up by the
  // failing branch itself.
  const auto discard = [this] {
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
  };
  shmInfo_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * h,
                          IPC_CREAT | 0600);
  if (shmInfo_.shmid < 0) {
    discard();
    return false;
  }
  void* address = shmat(shmInfo_.shmid, nullptr, 0);
  // shmat reports failure as -1, not as null. The segment exists by now and would outlive the
  // process unless removed here.
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(shmInfo_.shmid, IPC_RMID, nullptr);
    discard();
    return false;
  }
  shmInfo_.shmaddr = image_->data = static_cast<char*>(address);
  shmInfo_.readOnly = False;
  g_attachFailed = false;
  XErrorHandler previous = XSetErrorHandler(NoteAttachFailure);
  const bool attached = XShmAttach(display_, &shmInfo_) == True;
  // A refused attach arrives as an asynchronous error. Waiting for the server here brings it in
  // while NoteAttachFailure is still installed; otherwise it would reach the previous handler,
  // which by default ends the program.
  XSync(display_, False);
  XSetErrorHandler(previous);
  // Marked for removal now: it goes when the server and we have detached,
  // even if we end abruptly. A new segment is all zeros: black.
  shmctl(shmInfo_.shmid, IPC_RMID, nullptr);
  if (!attached || g_attachFailed) {
    // A server elsewhere cannot share our memory; later images do not try.
    if (g_attachFailed) shmPossible_ = false;
    // The segment is already marked for removal, so detaching lets it go.
    shmdt(shmInfo_.shmaddr);
    discard();
    return false;
  }
  return true;
}

void WindowFrame::AllocatePlainImage(int w, int h) {
  // Created without data because Xlib works out bytes_per_line for this depth, and the buffer size
  // below depends on it.
  image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                        static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
  if (image_ == nullptr) NoImage(w, h, "the server's visual has no image format for it");
  image_->data = static_cast<char*>(
      std::calloc(static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(h), 1));
  if (image_->data == nullptr) {
    XDestroyImage(image_);
    image_ = nullptr;
    NoImage(w, h, "out of memory");
  }
}

void WindowFrame::Drop() {
  // Must come first: the server may not yet have read the shared pixels that are released below.
  Finish();
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
  surface_ = nullptr;
  std::free(separate_);
  separate_ = nullptr;
  size_ = {};
  if (image_ == nullptr) return;
  if (shm_) {
    XShmDetach(display_, &shmInfo_);
    // Makes sure the server has handled the detach before our own mapping goes.
    XSync(display_, False);
    shmdt(shmInfo_.shmaddr);
    // The pixels were the segment's, not the heap's, so the image must not keep a pointer to them.
    image_->data = nullptr;
    shm_ = false;
  }
  XDestroyImage(image_);  // frees the data of a plain image too
  image_ = nullptr;
}

// Masks and byte order are compared as well as depth, because Cairo stores each pixel as a
// native-endian 32-bit word. The row length has to agree too, since one stride serves both sides.
bool WindowFrame::SameLayoutAsCairo() const {
  const bool littleEndian = std::endian::native == std::endian::little;
  return image_->bits_per_pixel == 32 && image_->red_mask == 0xFF0000 &&
         image_->green_mask == 0xFF00 && image_->blue_mask == 0xFF &&
         image_->byte_order == (littleEndian ? LSBFirst : MSBFirst) &&
         image_->bytes_per_line == cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, image_->width);
}

// Reads part from the source and writes it with its top-left corner at (toX, toY). XPutPixel
// handles the target's depth and byte order, so only the colour masks matter here.
void WindowFrame::Convert(XImage* to, const unsigned char* from, int stride, const Rect& part,
                          int toX, int toY) const {
  for (int y = 0; y < part.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        from + static_cast<std::ptrdiff_t>(part.y + y) * stride);
    for (int x = 0; x < part.width; ++x) {
      const std::uint32_t p = row[part.x + x];
      XPutPixel(to, toX + x, toY + y,
                Component((p >> 16) & 0xFF, to->red_mask) |
                    Component((p >> 8) & 0xFF, to->green_mask) | Component(p & 0xFF, to->blue_mask));
    }
  }
}

void WindowFrame::Put(const Rect& rect) {
  // Clipped to the image, so a rectangle at x = -5 with width 10 sends columns 0 to 4.
  const Rect r = Intersect(rect, Rect{0, 0, size_.width, size_.height});
  if (r.Empty() || image_ == nullptr) return;
  if (surface_ != nullptr) cairo_surface_flush(surface_);
  if (separate_ != nullptr) Convert(image_, separate_, separateStride_, r, r.x, r.y);
  if (shm_) {
    XShmPutImage(display_, window_, gc_, image_, r.x, r.y, r.x, r.y,
                 static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), False);
    // The request only names the shared memory, so the pixels must stay unchanged until Finish.
    // XPutImage below copies them into the request and needs no wait.
    unfinished_ = true;
  } else {
    XPutImage(display_, window_, gc_, image_, r.x, r.y, r.x, r.y,
              static_cast<unsigned>(r.width), static_cast<unsigned>(r.height));
  }
}

void WindowFrame::PutPicture(cairo_surface_t* picture, int x, int y) {
  cairo_surface_flush(picture);
  const int w = cairo_image_surface_get_width(picture);
  const int h = cairo_image_surface_get_height(picture);
  if (w <= 0 || h <= 0) return;
  XImage* part = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                              nullptr, static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
  if (part == nullptr) return;
  part->data = static_cast<char*>(
      std::malloc(static_cast<std::size_t>(part->bytes_per_line) * static_cast<std::size_t>(h)));
  if (part->data == nullptr) {
    XDestroyImage(part);
    return;
  }
  // Sets every pixel of the picture, which is why the buffer from malloc needs no clearing.
  Convert(part, cairo_image_surface_get_data(picture), cairo_image_surface_get_stride(picture),
          Rect{0, 0, w, h}, 0, 0);
  XPutImage(display_, window_, gc_, part, 0, 0, x, y, static_cast<unsigned>(w),
            static_cast<unsigned>(h));
  // Can go at once, as XPutImage has already copied the pixels; this frees part->data too.
  XDestroyImage(part);
}

void WindowFrame::Clear(const Rect& rect) {
  // Needed because XClearArea takes a zero width or height to mean everything up to the window's
  // edge.
  if (rect.Empty()) return;
  XClearArea(display_, window_, rect.x, rect.y, static_cast<unsigned>(rect.width),
             static_cast<unsigned>(rect.height), False);
}

void WindowFrame::Finish() {
  // Skips the round trip to the server when no shared put is outstanding.
  if (!unfinished_) return;
  // The server reads the shared pixels when it gets to the request.
  XSync(display_, False);
  unfinished_ = false;
}

}  // namespace mirvalo::x11
