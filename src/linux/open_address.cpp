#include "open_address.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

extern char** environ;

namespace mirvalo::posix {
namespace {

// Long enough for xdg-open to find that nothing takes the address, short
// enough that the click still ends the saver at once as the user sees it.
constexpr auto kVerdictWait = std::chrono::milliseconds(1500);
constexpr auto kPollInterval = std::chrono::milliseconds(10);

// What xdg-open (and a browser it starts, which inherits its standard
// error) may write before further writes fail: enough for its last words.
constexpr off_t kErrorOutputBytes = 64 * 1024;
constexpr std::size_t kReasonChars = 200;

// A file in memory of a fixed size for the handler's standard error. A pipe
// would not do: a browser that outlives the saver would write into a pipe
// that nobody reads any more, and a broken pipe's signal ends it. This file
// only refuses what goes past its end.
int ErrorOutputFile() {
  const int fd = memfd_create("xdg-open-errors", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  if (ftruncate(fd, kErrorOutputBytes) != 0 ||
      fcntl(fd, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// What the handler wrote: the file and the handler share one offset, which
// stands where its writing ended.
std::string ErrorOutput(int fd) {
  const off_t written = lseek(fd, 0, SEEK_CUR);
  if (written <= 0) return {};
  std::string text(static_cast<std::size_t>(written), '\0');
  const ssize_t got = pread(fd, text.data(), text.size(), 0);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

std::string HowItEnded(int status) {
  if (WIFEXITED(status)) return "xdg-open failed with exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("xdg-open ended by signal: ") + strsignal(WTERMSIG(status));
  return "xdg-open failed";
}

}  // namespace

std::string LastMeaningfulLine(std::string_view output) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!output.empty() && blank(output.back())) output.remove_suffix(1);
  const std::size_t newline = output.find_last_of('\n');
  std::string_view line = newline == std::string_view::npos ? output : output.substr(newline + 1);
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  std::string shown;
  for (const char c : line) {
    if (shown.size() == kReasonChars) {
      shown += "...";
      break;
    }
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  return shown;
}

bool OpenAddress(std::string_view address) {
  std::string reason;
  return OpenAddress(address, reason);
}

bool OpenAddress(std::string_view address, std::string& reason) {
  std::string program = "xdg-open";
  std::string argument(address);
  char* argv[] = {program.data(), argument.data(), nullptr};

  const int errors = ErrorOutputFile();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (errors >= 0) posix_spawn_file_actions_adddup2(&files, errors, STDERR_FILENO);
  // A session of its own, so that the handler outlives us and is not hit
  // by signals meant for the saver's process group.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &files, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    if (errors >= 0) close(errors);
    reason = spawned == ENOENT ? "xdg-open is not installed (it comes with xdg-utils)"
                               : std::string("xdg-open cannot be started: ") + std::strerror(spawned);
    return false;
  }

  const auto deadline = std::chrono::steady_clock::now() + kVerdictWait;
  bool opened = true;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) {
      opened = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!opened) {
        reason = errors >= 0 ? LastMeaningfulLine(ErrorOutput(errors)) : std::string();
        if (reason.empty()) reason = HowItEnded(status);
      }
      break;
    }
    if (ended < 0 && errno != EINTR) break;  // not ours to wait for: it was started
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kPollInterval);
  }
  if (errors >= 0) close(errors);
  return opened;
}

}  // namespace mirvalo::posix
