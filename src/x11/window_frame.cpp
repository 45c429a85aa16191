#include "window_frame.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdlib>
#include <cstring>

namespace mirvalo::x11 {
namespace {

bool g_attachFailed = false;

int NoteAttachFailure(Display*, XErrorEvent*) {
  g_attachFailed = true;
  return 0;
}

// A visual's colour component from an 8-bit value, for a mask such as 0xF800.
unsigned long Component(unsigned value, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const unsigned long scaled = bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8)
                                         : value >> (8 - bits);
  return (scaled << shift) & mask;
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
  Release();
  XFreeGC(display_, gc_);
}

void WindowFrame::Resize(Size size) {
  Release();
  size_ = size;
  Allocate();
}

bool WindowFrame::AttachSharedImage() {
  const int w = std::max(size_.width, 1), h = std::max(size_.height, 1);
  image_ = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                           &shmInfo_, static_cast<unsigned>(w), static_cast<unsigned>(h));
  if (image_ == nullptr) return false;
  shmInfo_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * h,
                          IPC_CREAT | 0600);
  if (shmInfo_.shmid < 0) {
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  shmInfo_.shmaddr = image_->data = static_cast<char*>(shmat(shmInfo_.shmid, nullptr, 0));
  shmInfo_.readOnly = False;
  g_attachFailed = false;
  XErrorHandler previous = XSetErrorHandler(NoteAttachFailure);
  const bool attached = XShmAttach(display_, &shmInfo_) == True;
  XSync(display_, False);
  XSetErrorHandler(previous);
  // Marked for removal now: it goes when the server and we have detached,
  // even if we end abruptly.
  shmctl(shmInfo_.shmid, IPC_RMID, nullptr);
  if (!attached || g_attachFailed) {
    shmdt(shmInfo_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  std::memset(image_->data, 0, static_cast<std::size_t>(image_->bytes_per_line) * h);
  return true;
}

void WindowFrame::Allocate() {
  const int w = std::max(size_.width, 1), h = std::max(size_.height, 1);
  shm_ = shmPossible_ && AttachSharedImage();
  if (!shm_) {
    shmPossible_ = false;
    image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
    image_->data = static_cast<char*>(
        std::calloc(static_cast<std::size_t>(image_->bytes_per_line) * h, 1));
  }
  if (SameLayoutAsCairo()) {
    surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image_->data),
                                                   CAIRO_FORMAT_RGB24, w, h, image_->bytes_per_line);
  } else {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w);
    separate_ = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(stride) * h, 1));
    surface_ = cairo_image_surface_create_for_data(separate_, CAIRO_FORMAT_RGB24, w, h, stride);
  }
}

void WindowFrame::Release() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
  surface_ = nullptr;
  std::free(separate_);
  separate_ = nullptr;
  if (image_ == nullptr) return;
  if (shm_) {
    XShmDetach(display_, &shmInfo_);
    XSync(display_, False);
    shmdt(shmInfo_.shmaddr);
    image_->data = nullptr;
  }
  XDestroyImage(image_);  // frees the data of a plain image too
  image_ = nullptr;
}

bool WindowFrame::SameLayoutAsCairo() const {
  const bool littleEndian = std::endian::native == std::endian::little;
  return image_->bits_per_pixel == 32 && image_->red_mask == 0xFF0000 &&
         image_->green_mask == 0xFF00 && image_->blue_mask == 0xFF &&
         image_->byte_order == (littleEndian ? LSBFirst : MSBFirst) &&
         image_->bytes_per_line == cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, image_->width);
}

void WindowFrame::Put(const Rect& rect) {
  const Rect r = Intersect(rect, Rect{0, 0, size_.width, size_.height});
  if (r.Empty() || image_ == nullptr) return;
  cairo_surface_flush(surface_);
  if (separate_ != nullptr) {
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = r.y; y < r.y + r.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(separate_ + y * stride);
      for (int x = r.x; x < r.x + r.width; ++x) {
        const std::uint32_t p = row[x];
        XPutPixel(image_, x, y,
                  Component((p >> 16) & 0xFF, image_->red_mask) |
                      Component((p >> 8) & 0xFF, image_->green_mask) |
                      Component(p & 0xFF, image_->blue_mask));
      }
    }
  }
  if (shm_) {
    XShmPutImage(display_, window_, gc_, image_, r.x, r.y, r.x, r.y,
                 static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), False);
    // The server reads the shared pixels when it gets to the request; wait
    // for that before anything draws into them again.
    XSync(display_, False);
  } else {
    XPutImage(display_, window_, gc_, image_, r.x, r.y, r.x, r.y,
              static_cast<unsigned>(r.width), static_cast<unsigned>(r.height));
  }
}

}  // namespace mirvalo::x11
