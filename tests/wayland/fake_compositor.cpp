/*
 * Takes the client's protocol requests in-process by defining the proxy functions itself, so a
 * `wl_proxy*` here is really an `Object*`. Each request is decoded by its interface's signature,
 * gets a new object if it creates one, and then goes to `Take`, which updates the state the tests
 * read. Pools are mapped from the client's own descriptors, and a commit copies the attached
 * buffer's pixels out of them. Objects refer to each other by plain pointers into one list that
 * lasts as long as the program.
 */
#include "fake_compositor.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace mirvalo::wayland::fake {
namespace {

// Nothing is ever removed, and each object has its own allocation, so pointers handed out stay
// valid while the vector grows. Objects from earlier tests remain in it as well.
std::vector<std::unique_ptr<Object>>& Objects() {
  static std::vector<std::unique_ptr<Object>> objects;
  return objects;
}

// One request's arguments in the order of its signature: numbers, file
// descriptors and pointers alike.
std::vector<std::intptr_t> Arguments(const wl_message& message, va_list args) {
  std::vector<std::intptr_t> values;
  for (const char* c = message.signature; *c != '\0'; ++c) {
    switch (*c) {
      case 'i':
      case 'h':
      case 'f':
        values.push_back(va_arg(args, std::int32_t));
        break;
      case 'u':
        values.push_back(static_cast<std::intptr_t>(va_arg(args, std::uint32_t)));
        break;
      case 's':
      case 'o':
      // A new object's id takes a slot too, though the client passes null for it: in create_pool
      // the descriptor is therefore a[1] and the size a[2].
      case 'n':
      case 'a':
        values.push_back(reinterpret_cast<std::intptr_t>(va_arg(args, void*)));
        break;
      default:  // the version a request came in, and '?' for "may be null"
        break;
    }
  }
  return values;
}

const std::uint32_t* BufferPixels(const Object& buffer) {
  return reinterpret_cast<const std::uint32_t*>(buffer.pool->memory + buffer.offset);
}

// What the compositor does with the requests the tests look at.
void Take(Object& o, std::uint32_t opcode, const std::vector<std::intptr_t>& a, Object* made) {
  // Opcodes count from zero within each interface, so the interface has to be compared along with
  // the opcode.
  if (o.interface == &wl_shm_interface && opcode == WL_SHM_CREATE_POOL) {
    made->bytes = static_cast<std::size_t>(a[2]);
    // A shared mapping shows what the client draws later, and it outlives the client closing its
    // descriptor.
    void* memory = mmap(nullptr, made->bytes, PROT_READ, MAP_SHARED, static_cast<int>(a[1]), 0);
    if (memory == MAP_FAILED) throw std::runtime_error("the fake compositor cannot map a pool");
    made->memory = static_cast<unsigned char*>(memory);
  } else if (o.interface == &wl_shm_pool_interface && opcode == WL_SHM_POOL_RESIZE) {
    // The mapping may move, which is why buffers keep their pool and an offset instead of an
    // address.
    void* memory = mremap(o.memory, o.bytes, static_cast<std::size_t>(a[0]), MREMAP_MAYMOVE);
    if (memory == MAP_FAILED) throw std::runtime_error("the fake compositor cannot grow a pool");
    o.memory = static_cast<unsigned char*>(memory);
    o.bytes = static_cast<std::size_t>(a[0]);
  } else if (o.interface == &wl_shm_pool_interface && opcode == WL_SHM_POOL_CREATE_BUFFER) {
    made->pool = &o;
    made->offset = static_cast<std::int32_t>(a[1]);
    made->width = static_cast<std::int32_t>(a[2]);
    made->height = static_cast<std::int32_t>(a[3]);
    made->stride = static_cast<std::int32_t>(a[4]);
  } else if (o.interface == &wl_surface_interface && opcode == WL_SURFACE_ATTACH) {
    o.attached = reinterpret_cast<Object*>(a[0]);
  } else if (o.interface == &wl_surface_interface && opcode == WL_SURFACE_COMMIT) {
    o.mapped = o.attached != nullptr;
    // The pixels are copied because the client may draw into the buffer again. The attachment
    // stays, so another commit records its current pixels anew, while a commit with no buffer adds
    // no entry.
    if (o.attached != nullptr) o.commits.push_back(Pixels(*o.attached));
  } else if (o.interface == &wl_subcompositor_interface && opcode == WL_SUBCOMPOSITOR_GET_SUBSURFACE) {
    made->surface = reinterpret_cast<Object*>(a[1]);
  } else if (o.interface == &wl_subsurface_interface && opcode == WL_SUBSURFACE_SET_POSITION) {
    o.x = static_cast<std::int32_t>(a[0]);
    o.y = static_cast<std::int32_t>(a[1]);
  }
}

}  // namespace

std::vector<std::uint32_t> Pixels(const Object& b) {
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(b.width) * b.height);
  // Rows are copied singly to drop padding: with width 3 and stride 16, row 1 is read from pixel 4
  // and written to pixel 3.
  for (int y = 0; y < b.height; ++y)
    std::memcpy(picture.data() + static_cast<std::size_t>(y) * b.width,
                BufferPixels(b) + static_cast<std::size_t>(y) * (b.stride / 4),
                static_cast<std::size_t>(b.width) * 4);
  return picture;
}

Object* NewObject(const wl_interface* interface) {
  Objects().push_back(std::make_unique<Object>());
  Objects().back()->interface = interface;
  return Objects().back().get();
}

Object& Of(void* proxy) { return *static_cast<Object*>(proxy); }

Object* Last(const wl_interface& interface) {
  // Searching from the newest end skips what earlier windows and tests left behind.
  for (auto it = Objects().rbegin(); it != Objects().rend(); ++it)
    if ((*it)->interface == &interface) return it->get();
  return nullptr;
}

std::vector<Object*> All(const wl_interface& interface) {
  std::vector<Object*> all;
  for (const auto& o : Objects())
    if (o->interface == &interface) all.push_back(o.get());
  return all;
}

}  // namespace mirvalo::wayland::fake

using mirvalo::wayland::fake::Object;

extern "C" {

wl_proxy* wl_proxy_marshal_flags(wl_proxy* proxy, std::uint32_t opcode,
                                 const wl_interface* interface, std::uint32_t, std::uint32_t flags,
                                 ...) {
  Object& o = mirvalo::wayland::fake::Of(proxy);
  va_list args;
  va_start(args, flags);
  const std::vector<std::intptr_t> values =
      mirvalo::wayland::fake::Arguments(o.interface->methods[opcode], args);
  va_end(args);
  Object* made = interface != nullptr ? mirvalo::wayland::fake::NewObject(interface) : nullptr;
  mirvalo::wayland::fake::Take(o, opcode, values, made);
  // Only marked, so that tests can still read its state and other objects' pointers to it hold.
  if ((flags & WL_MARSHAL_FLAG_DESTROY) != 0) o.destroyed = true;
  return reinterpret_cast<wl_proxy*>(made);
}

int wl_proxy_add_listener(wl_proxy* proxy, void (**implementation)(void), void* data) {
  Object& o = mirvalo::wayland::fake::Of(proxy);
  // The listener table is kept by address, not copied, so it must still exist when `Send` picks an
  // event from it.
  o.listener = implementation;
  o.data = data;
  return 0;
}

std::uint32_t wl_proxy_get_version(wl_proxy*) { return 4; }

void wl_proxy_destroy(wl_proxy* proxy) { mirvalo::wayland::fake::Of(proxy).destroyed = true; }

}  // extern "C"
