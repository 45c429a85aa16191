#include "library_failure.h"

#include <glib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace mirvalo::x11 {
namespace {

// What the font library and Cairo take while they start and lay out the
// first texts (fontconfig's caches, Pango's threads and their stacks), with
// room to spare: tried with the address space limited, they fail in their
// own ways with less than 6 MiB left here.
constexpr std::size_t kRoomToStart = 12u << 20;

[[noreturn]] void EndWith(const char* message) {
  // Plain writes only: the failure may well be a lack of memory.
  static constexpr char kStart[] = "Mirvalo Analogue: cannot go on: ";
  const auto say = [](const char* text, std::size_t length) {
    while (length > 0) {
      const ssize_t written = write(STDERR_FILENO, text, length);
      if (written <= 0) return;
      text += written;
      length -= static_cast<std::size_t>(written);
    }
  };
  say(kStart, sizeof kStart - 1);
  if (message == nullptr || *message == '\0') message = "a library it uses failed";
  say(message, std::strlen(message));
  say("\n", 1);
  _exit(1);
}

// The structured form, which GLib's own messages take.
GLogWriterOutput Writer(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  if (level & G_LOG_LEVEL_ERROR) {
    for (gsize i = 0; i < count; ++i)
      if (std::strcmp(fields[i].key, "MESSAGE") == 0 && fields[i].length < 0)
        EndWith(static_cast<const char*>(fields[i].value));
    EndWith(nullptr);
  }
  return g_log_writer_default(level, fields, count, data);
}

// The older form, for a library that logs without structure.
void Handler(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data) {
  if (level & G_LOG_LEVEL_ERROR) EndWith(message);
  g_log_default_handler(domain, level, message, data);
}

}  // namespace

void EndUnlessRoomToStart() {
  // Reserved and given back at once, never used: what a limit on the
  // address space (ulimit -v) counts.
  void* room = mmap(nullptr, kRoomToStart, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) EndWith("too little memory to start the font library");
  munmap(room, kRoomToStart);
}

void EndCleanlyOnLibraryFailure() {
  g_log_set_writer_func(Writer, nullptr, nullptr);
  g_log_set_default_handler(Handler, nullptr);
}

}  // namespace mirvalo::x11
