// windows.h first: its TextOut macro must rename the canvas's method everywhere.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "win32/gdi_canvas.h"
#include "win32/win32_platform.h"
#include "core/window/window_layout.h"

namespace mirvalo::win32 {
namespace {

// What a window shows on the screen, read back from the window itself.
std::vector<std::uint32_t> Screen(HWND hwnd, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  HDC window = GetDC(hwnd);
  BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, window);
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> pixels(p, p + static_cast<std::size_t>(width) * height);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return pixels;
}

bool Inside(const Rect& r, int x, int y) {
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

class SaverWindowScreenTest : public ::testing::Test {
 protected:
  SaverWindowScreenTest() : platform(GetModuleHandleW(nullptr)) {
    platform.SetApplicationTitle("Mirvalo Analogue");
  }

  // The saver window's own object, as its window procedure finds it.
  static SaverWindowWin32& Native(HWND hwnd) {
    return *reinterpret_cast<SaverWindowWin32*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }

  // Pixels of the clock image where the screen differs from the picture;
  // the link (drawn over the picture) and the date panel (a window of its
  // own) are left out.
  static long long Differences(SaverWindowWin32& window) {
    auto& canvas = static_cast<GdiCanvas&>(window.Picture());
    const PixelView picture = canvas.Pixels();
    const std::vector<std::uint32_t> screen =
        Screen(window.Handle(), picture.width, picture.height);
    const WindowLayout layout = LayoutFor(window.ClientSize(), window.PixelsPerInch());
    Rect link = layout.LinkRect(window.LinkTextSize());
    link = {link.x - 2, link.y - 2, link.width + 4, link.height + 4};
    long long n = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        if (Inside(link, x, y) || Inside(layout.panel, x, y)) continue;
        const std::uint32_t shown = screen[static_cast<std::size_t>(y) * picture.width + x];
        n += ((shown ^ picture.Row(y)[x]) & 0xFFFFFF) != 0;
      }
    }
    return n;
  }

  Win32Platform platform;
  SaverShared shared;
};

// Ticks and wheel notches go to the window as the system delivers them;
// after each, with no paint message handled in between, the screen shows
// exactly the picture.
TEST_F(SaverWindowScreenTest, TheScreenShowsThePictureAfterEveryTickWithoutAPaintMessage) {
  WindowModel model(platform, shared);
  model.Show();
  const HWND hwnd = FindWindowW(L"MirvaloSaverWindow", nullptr);
  ASSERT_NE(hwnd, nullptr);
  SaverWindowWin32& window = Native(hwnd);
  // The first picture comes with the paint of the newly shown window.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  Sleep(static_cast<DWORD>(TickSchedule::kInterval));
  SendMessageW(hwnd, WM_TIMER, 1, 0);
  EXPECT_EQ(Differences(window), 0) << "after the first tick";

  const struct {
    const char* step;
    UINT message;
    WPARAM wParam;
  } steps[] = {
      {"wheel toward the user", WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA)},
      {"tick while held", WM_TIMER, 1},
      {"wheel away, two notches", WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA)},
      {"right-button press", WM_RBUTTONDOWN, MK_RBUTTON},
      {"tick", WM_TIMER, 1},
  };
  for (const auto& s : steps) {
    // A tick message runs the tick only when one is due.
    if (s.message == WM_TIMER) Sleep(static_cast<DWORD>(TickSchedule::kInterval));
    SendMessageW(hwnd, s.message, s.wParam, MAKELPARAM(300, 300));
    EXPECT_EQ(Differences(window), 0) << "after " << s.step;
  }
}

}  // namespace
}  // namespace mirvalo::win32
