// Preloaded into the saver by an end-to-end test: every request for a
// block of memory at or above MIRVALO_FAIL_ALLOCATIONS_FROM bytes fails,
// as it would with memory short, while the small ones go through.
#include <errno.h>
#include <stddef.h>
#include <stdlib.h>
#include <sys/shm.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

extern "C" {
// glibc's own entry points behind the public names. The replacements below must go through these,
// since a call to malloc from here would come straight back to the replacement.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

// Reads the variable once and keeps the answer; 0 means not read yet. A variable that is unset,
// zero or not a number becomes the largest size_t, so ordinary requests pass.
size_t Limit() {
  static size_t limit = 0;
  if (limit == 0) {
    const char* text = getenv("MIRVALO_FAIL_ALLOCATIONS_FROM");
    const unsigned long long value = text ? strtoull(text, nullptr, 10) : 0;
    limit = value > 0 ? static_cast<size_t>(value) : static_cast<size_t>(-1);
  }
  return limit;
}

bool Refused(size_t size) {
  if (size < Limit()) return false;
  errno = ENOMEM;
  return true;
}

}  // namespace

extern "C" {

void* malloc(size_t size) { return Refused(size) ? nullptr : __libc_malloc(size); }

void* calloc(size_t count, size_t size) {
  // The product would wrap round to a small number and slip under the limit, so glibc gets the two
  // factors and refuses them itself.
  if (size != 0 && count > static_cast<size_t>(-1) / size) return __libc_calloc(count, size);
  return Refused(count * size) ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
  // A refusal leaves the old block untouched and still the caller's, as realloc promises.
  return Refused(size) ? nullptr : __libc_realloc(block, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
  // Reports through its return value and leaves *out alone on failure.
  if (Refused(size)) return ENOMEM;
  void* block = __libc_memalign(alignment, size);
  if (block == nullptr) return ENOMEM;
  *out = block;
  return 0;
}

void* aligned_alloc(size_t alignment, size_t size) {
  return Refused(size) ? nullptr : __libc_memalign(alignment, size);
}

void* memalign(size_t alignment, size_t size) {
  return Refused(size) ? nullptr : __libc_memalign(alignment, size);
}

int shmget(key_t key, size_t size, int flags) {
  if (Refused(size)) return -1;
  // Asks the kernel directly, because the name shmget means this function here.
  return static_cast<int>(syscall(SYS_shmget, key, size, flags));
}
}
