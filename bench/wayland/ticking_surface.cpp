// What any Wayland program that wakes every 400 ms costs, with its
// compositor, before it does anything: one full-screen surface on the
// layer the saver uses, black, committed once; a timer; nothing drawn.
// scripts/measure-cost runs it beside the saver on a headless sway of its
// own, to show what the compositor charges for a surface that never
// changes.
#include <poll.h>
#include <sys/mman.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <wayland-client.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "wlr-layer-shell-unstable-v1-client-protocol.h"

namespace {

// Binds the globals the registry announces, then sets up one overlay surface whose buffer is made
// only once a configure event gives its size. main owns the single instance and passes its address
// as listener data, so Global, Configure and Closed write to it while main dispatches events.
// After setup the loop waits on the display and a 400 ms timer, and a tick attaches and commits
// nothing. It ends when closed is set or the connection fails.
struct Program {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  zwlr_layer_shell_v1* layerShell = nullptr;
  wl_surface* surface = nullptr;
  wl_buffer* buffer = nullptr;
  bool closed = false;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* p = static_cast<Program*>(data);
  // Version 4 of wl_compositor is the first whose surfaces take damage_buffer, which Configure
  // calls.
  if (std::strcmp(interface, wl_compositor_interface.name) == 0)
    p->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  else if (std::strcmp(interface, wl_shm_interface.name) == 0)
    p->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0)
    p->layerShell =
        static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1));
}

// Must exist although it does nothing: libwayland aborts on an event whose listener entry is null.
void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistry{Global, GlobalRemove};

// A new file reads as zeros: black in XRGB, and nothing in memory until
// the compositor reads it.
wl_buffer* BlackBuffer(wl_shm* shm, int width, int height) {
  const int stride = width * 4;
  const long long bytes = static_cast<long long>(stride) * height;
  // A pool's size is a signed 32-bit number. 3840x2160 needs 15360 * 2160 = 33,177,600 bytes, well
  // within it.
  if (width <= 0 || height <= 0 || bytes > INT32_MAX) return nullptr;
  const int fd = memfd_create("ticking-surface", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, bytes) != 0) {
    close(fd);
    return nullptr;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes));
  // libwayland duplicated the descriptor when the request was queued, so this copy can go before
  // the flush.
  close(fd);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive on the compositor's side.
  wl_shm_pool_destroy(pool);
  return buffer;
}

void Configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width, uint32_t height) {
  auto* p = static_cast<Program*>(data);
  // The acknowledgement has to precede the commit that answers this configure.
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  if (p->buffer != nullptr) wl_buffer_destroy(p->buffer);
  p->buffer = BlackBuffer(p->shm, static_cast<int>(width), static_cast<int>(height));
  if (p->buffer == nullptr) {
    // Ends main's loop, as a close from the compositor does.
    p->closed = true;
    return;
  }
  wl_surface_attach(p->surface, p->buffer, 0, 0);
  wl_surface_damage_buffer(p->surface, 0, 0, INT32_MAX, INT32_MAX);
  wl_surface_commit(p->surface);
}

void Closed(void* data, zwlr_layer_surface_v1*) { static_cast<Program*>(data)->closed = true; }

const zwlr_layer_surface_v1_listener kLayer{Configure, Closed};

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "ticking_surface: no Wayland compositor\n");
    return 1;
  }
  Program p;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistry, &p);
  // Global runs inside this roundtrip; before it returns, the three pointers tested next are still
  // null.
  wl_display_roundtrip(display);
  if (p.compositor == nullptr || p.shm == nullptr || p.layerShell == nullptr) {
    std::fprintf(stderr, "ticking_surface: the compositor has no layer shell\n");
    return 1;
  }
  p.surface = wl_compositor_create_surface(p.compositor);
  wl_region* opaque = wl_compositor_create_region(p.compositor);
  wl_region_add(opaque, 0, 0, INT32_MAX, INT32_MAX);
  wl_surface_set_opaque_region(p.surface, opaque);
  wl_region_destroy(opaque);
  zwlr_layer_surface_v1* layer = zwlr_layer_shell_v1_get_layer_surface(
      p.layerShell, p.surface, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "screensaver");
  zwlr_layer_surface_v1_add_listener(layer, &kLayer, &p);
  // No size is set, which the protocol allows only with opposite edges anchored; the compositor
  // then chooses both dimensions.
  zwlr_layer_surface_v1_set_anchor(layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                              ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                              ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  // With -1 the surface reaches under panels instead of being moved clear of them.
  zwlr_layer_surface_v1_set_exclusive_zone(layer, -1);
  // Commits without a buffer to ask for the first configure; attaching one earlier is a protocol
  // error.
  wl_surface_commit(p.surface);

  const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  // The second pair is the first expiry; zero there would leave the timer disarmed.
  const itimerspec every{{0, 400'000'000}, {0, 400'000'000}};
  if (timer < 0 || timerfd_settime(timer, 0, &every, nullptr) != 0) return 1;
  pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {timer, POLLIN, 0}};
  // prepare_read refuses while events are queued, so they are dispatched first and poll never
  // sleeps on them. Once it succeeds, it must be paired with read_events or cancel_read, on the
  // error paths too.
  while (!p.closed) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    if (wl_display_flush(display) < 0) {
      wl_display_cancel_read(display);
      break;
    }
    if (poll(fds, 2, -1) < 0) {
      wl_display_cancel_read(display);
      continue;
    }
    if ((fds[0].revents & POLLIN) != 0) {
      if (wl_display_read_events(display) < 0) break;
    } else {
      wl_display_cancel_read(display);
    }
    if ((fds[0].revents & (POLLERR | POLLHUP)) != 0) break;
    if ((fds[1].revents & POLLIN) != 0) {
      std::uint64_t expirations = 0;
      // Reading resets the timer's readiness; otherwise poll would return at once and the loop
      // would spin. Ticks missed meanwhile come as one count.
      if (read(timer, &expirations, sizeof expirations) < 0) continue;
    }
    // read_events only queues; Configure and Closed run from here or from the dispatch at the
    // loop's top.
    wl_display_dispatch_pending(display);
  }
  wl_display_disconnect(display);
  return 0;
}
