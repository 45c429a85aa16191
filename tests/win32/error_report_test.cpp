#include "win32/error_report.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/window/error_dispatch.h"

namespace mirvalo::win32 {
namespace {

// A window's way of reporting: through the one reporter, owned by it.
struct ReportingWindow {
  explicit ReportingWindow(ErrorReporter& reporter) : reporter(reporter) {}
  void ReportError(std::string_view message) noexcept {
    reporter.Report(nullptr, std::string(message));
  }
  template <typename Handler>
  void Run(HWND, Handler&& handler) {
    RunHandler(*this, std::forward<Handler>(handler));
  }
  ErrorReporter& reporter;
};

TEST(ErrorReporter, ShowsWhatAHandlerThrowsAndGoesOn) {
  std::vector<std::string> shown;
  ErrorReporter boxes([&](HWND, const std::string& m) { shown.push_back(m); });
  ReportingWindow reporter(boxes);
  bool after = false;
  reporter.Run(nullptr, [] { throw std::runtime_error("disk on fire"); });
  reporter.Run(nullptr, [] { throw 42; });
  reporter.Run(nullptr, [&] { after = true; });
  EXPECT_EQ(shown, (std::vector<std::string>{"disk on fire", "An unknown error occurred."}));
  EXPECT_TRUE(after);
}

// The box's modal loop keeps delivering timer ticks; a tick that fails
// again must not open a second box on top of the first.
TEST(ErrorReporter, NoSecondBoxWhileOneIsOpen) {
  int boxes = 0;
  int nestedFailures = 0;
  ReportingWindow* self = nullptr;
  ErrorReporter reporterOfBoxes([&](HWND, const std::string&) {
    ++boxes;
    for (int tick = 0; tick < 3; ++tick) {
      self->Run(nullptr, [&] {
        ++nestedFailures;
        throw std::runtime_error("again");
      });
    }
  });
  ReportingWindow reporter(reporterOfBoxes);
  self = &reporter;
  reporter.Run(nullptr, [] { throw std::runtime_error("first"); });
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(nestedFailures, 3);

  // Once the box is closed, the next error gets its own.
  reporter.Run(nullptr, [] { throw std::runtime_error("later"); });
  EXPECT_EQ(boxes, 2);
}

// A link click asks the saver to end and then reports that nothing took
// the address: the box must stay until it is closed (a modal loop ends at
// a pending quit request), and the saver must end after it with the same
// exit code.
TEST(ErrorReporter, AQuitAskedForBeforeTheErrorWaitsForTheBox) {
  bool boxSawQuit = false;
  ErrorReporter boxes([&](HWND, const std::string&) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      if (message.message == WM_QUIT) boxSawQuit = true;
  });
  ReportingWindow window(boxes);
  window.Run(nullptr, [] {
    PostQuitMessage(0);
    throw std::runtime_error("Cannot hand the address to a web browser.");
  });
  EXPECT_FALSE(boxSawQuit);
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 0u);
}

}  // namespace
}  // namespace mirvalo::win32
