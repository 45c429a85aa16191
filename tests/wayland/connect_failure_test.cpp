#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "wayland/wayland_connection.h"

namespace mirvalo::wayland {
namespace {

// What the user is told when WAYLAND_DISPLAY leads nowhere: each thing
// that can be found at the socket's place, by name or by path.
TEST(ConnectFailureTest, NamesWhatIsAtTheSocketsPlace) {
  char pattern[] = "/tmp/mirvalo-connect-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::ofstream(dir + "/file") << "x";
  std::filesystem::create_directory(dir + "/directory");
  // A socket with nobody listening: what a compositor that ended leaves.
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, (dir + "/dead").c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);

  struct Case {
    std::string display;
    const char* runtime;
    std::string said;
  } cases[] = {
      {"missing", dir.c_str(), "no Wayland compositor at " + dir + "/missing: there is no such socket"},
      {"file", dir.c_str(), dir + "/file is not a socket, so no Wayland compositor"},
      {dir + "/directory", nullptr, dir + "/directory is not a socket, so no Wayland compositor"},
      {"dead", dir.c_str(), "no Wayland compositor answers at " + dir + "/dead"},
      {"wayland-1", nullptr, "WAYLAND_DISPLAY is \"wayland-1\" but XDG_RUNTIME_DIR is not set"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConnectFailure(c.display.c_str(), c.runtime), c.said) << c.display;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mirvalo::wayland
