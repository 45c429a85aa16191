/*
 * Checks, on real windows, how the hidden application window serves the saver windows: it owns
 * them, takes in the console display's state for their ticks, and tells its listener of display
 * changes. The tests find the platform's application window by class name or make one of their
 * own, send it the messages the system would send, and then look at window handles, clock pixels
 * or a counter.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <vector>

#include "win32/win32_platform.h"

namespace mirvalo::win32 {
namespace {

constexpr GUID kConsoleDisplayState{
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

HWND ApplicationWindowHandle() { return FindWindowW(L"MirvaloApplication", nullptr); }

std::wstring TitleOf(HWND hwnd) {
  wchar_t text[64] = {};
  GetWindowTextW(hwnd, text, 64);
  return text;
}

// The console display's state as the system reports it: 0 off, 1 on, 2 dimmed.
void SendDisplayState(HWND to, DWORD state) {
  // The struct declares Data as a single byte, so the buffer adds room for the DWORD copied in
  // there.
  std::vector<unsigned char> buffer(sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD));
  auto* setting = reinterpret_cast<POWERBROADCAST_SETTING*>(buffer.data());
  setting->PowerSetting = kConsoleDisplayState;
  setting->DataLength = sizeof state;
  std::memcpy(setting->Data, &state, sizeof state);
  // SendMessageW returns once the window has handled the message, so the buffer outlives its use
  // and the new state is in place before the next tick.
  SendMessageW(to, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(setting));
}

class ApplicationWindowTest : public ::testing::Test {
 protected:
  ApplicationWindowTest() : platform(GetModuleHandleW(nullptr)) {
    platform.SetApplicationTitle("Mirvalo Analogue");
  }
  Win32Platform platform;
  SaverShared shared;
};

TEST_F(ApplicationWindowTest, OneHiddenWindowWithTheTitleOwnsEverySaverWindow) {
  const HWND application = ApplicationWindowHandle();
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(TitleOf(application), L"Mirvalo Analogue");
  std::vector<std::unique_ptr<WindowModel>> windows;
  for (int i = 0; i < 2; ++i) {
    windows.push_back(std::make_unique<WindowModel>(platform, shared));
    windows.back()->Show();
  }

  int saverWindows = 0;
  // Owned windows are still top-level, so the search goes through the desktop's children, each
  // time on from the window found last.
  for (HWND w = FindWindowExW(nullptr, nullptr, L"MirvaloSaverWindow", nullptr); w;
       w = FindWindowExW(nullptr, w, L"MirvaloSaverWindow", nullptr)) {
    ++saverWindows;
    EXPECT_EQ(GetWindow(w, GW_OWNER), application);
    EXPECT_TRUE(IsWindowVisible(w));
  }
  EXPECT_EQ(saverWindows, 2);
  EXPECT_FALSE(IsWindowVisible(application));
}

// The pixels of a window's clock image that are not black.
int LitPixels(PictureCanvas& picture) {
  const PixelView pixels = picture.Pixels();
  int lit = 0;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) lit += (pixels.Row(y)[x] & 0xFFFFFF) != 0;
  return lit;
}

TEST_F(ApplicationWindowTest, TicksDrawNothingWhileTheConsoleDisplayIsOff) {
  WindowModel window(platform, shared);
  window.Show();
  PictureCanvas& picture = window.Window().Picture();
  ASSERT_EQ(LitPixels(picture), 0) << "the clock image starts black";
  const HWND application = ApplicationWindowHandle();

  SendDisplayState(application, 0);
  // Passing the next tick's own time makes that tick due at once, without waiting for the clock.
  window.RunDue(window.NextTick());
  EXPECT_EQ(LitPixels(picture), 0) << "drew while the display was off";

  SendDisplayState(application, 2);  // dimmed: still seen
  window.RunDue(window.NextTick());
  EXPECT_GT(LitPixels(picture), 0) << "no clock once the display is dimmed";
}

TEST_F(ApplicationWindowTest, ABurstOfDisplayChangesIsFollowedOnce) {
  int changes = 0;
  ApplicationWindow::Listener listener;
  listener.displayChanged = [&] { ++changes; };
  listener.close = [] { PostQuitMessage(0); };
  // This window exists beside the fixture's, so messages go to its own handle rather than to one
  // found by class.
  ApplicationWindow application(GetModuleHandleW(nullptr), "Mirvalo Analogue", listener);
  // As while a saver window ticks: no timer of its own looks meanwhile.
  application.PollDisplays(false);
  // All three sends are handled before the loop starts; the count is read only after the loop, so
  // work they leave in the queue is included.
  for (int i = 0; i < 3; ++i)
    SendMessageW(application.Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(800, 600));
  // Closing the application window ends the loop after what is queued.
  PostMessageW(application.Handle(), WM_CLOSE, 0, 0);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace mirvalo::win32
