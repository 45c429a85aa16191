#pragma once
// A compositor inside the test program: the client library's requests
// (every one goes through wl_proxy_marshal_flags) are taken by the
// test's own definitions of the proxy functions, which make objects,
// map shared-memory pools and keep what each surface commits; events are
// given by calling the listeners the shell added. No socket, no server.
#include <wayland-client.h>

#include <cstdint>
#include <vector>

namespace mirvalo::wayland::fake {

struct Object {
  const wl_interface* interface = nullptr;
  const void* listener = nullptr;
  void* data = nullptr;
  bool destroyed = false;
  // A pool: its memory, mapped as the compositor maps it.
  unsigned char* memory = nullptr;
  std::size_t bytes = 0;
  // A buffer: where in its pool, and its size.
  Object* pool = nullptr;
  std::int32_t offset = 0, width = 0, height = 0, stride = 0;
  // A surface: the buffer attached and not yet committed, and what each
  // commit showed, read whole from the buffer at the commit.
  Object* attached = nullptr;
  std::vector<std::vector<std::uint32_t>> commits;
  bool mapped = false;  // its last commit had a buffer
  // A subsurface: the surface it shows and where, in its parent's units.
  Object* surface = nullptr;
  std::int32_t x = 0, y = 0;
};

// A buffer's pixels as they are in its pool now.
std::vector<std::uint32_t> Pixels(const Object& buffer);

// An object the compositor announces (a global, a seat's surface).
Object* NewObject(const wl_interface* interface);
template <class T>
T* Make(const wl_interface& interface) {
  return reinterpret_cast<T*>(NewObject(&interface));
}

// What a proxy of the shell's is.
Object& Of(void* proxy);
// The last object of this interface the client made.
Object* Last(const wl_interface& interface);
// Every object of this interface, in the order they were made.
std::vector<Object*> All(const wl_interface& interface);

// Calls one event of the listener the client added to `proxy`.
template <class Listener, class Proxy, class... Params, class... Args>
void Send(Proxy* proxy, void (*Listener::*event)(void*, Proxy*, Params...), Args... args) {
  const Object& o = Of(proxy);
  (static_cast<const Listener*>(o.listener)->*event)(o.data, proxy, static_cast<Params>(args)...);
}

}  // namespace mirvalo::wayland::fake
