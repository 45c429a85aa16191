#pragma once
#include <windows.h>

#include <memory>
#include <optional>

#include "date_panel.h"
#include "gdi_canvas.h"
#include "hint_window.h"
#include "link_label.h"
#include "routed_procedure.h"
#include "core/window/window_model.h"

namespace mirvalo::win32 {

// One saver window on Win32: a borderless topmost popup whose client area
// is the clock image, with the link painted over it, the date panel as a
// child window, and a timer at the tick interval. It hands its window
// model the mouse, wheel, key, size and timer messages in client
// coordinates and carries out what the model asks (its place, the pointer
// shape, the link's hint, the error box).
class SaverWindowWin32 final : public ShellWindow {
 public:
  static void Register(HINSTANCE instance);

  // Creates the native window at its design size, hidden, owned by
  // `owner` (the application window), its events going to `model`.
  SaverWindowWin32(HINSTANCE instance, HWND owner, ShellServices& services, WindowModel& model);
  ~SaverWindowWin32() override;
  SaverWindowWin32(const SaverWindowWin32&) = delete;
  SaverWindowWin32& operator=(const SaverWindowWin32&) = delete;

  // Whether the message is this window's clock tick.
  bool IsTick(const MSG& message) const;
  HWND Handle() const { return hwnd_; }
  // A close request on the main window ends the saver; on others it hides.
  void SetMain(bool main) { main_ = main; }

  // ShellWindow
  void Show() override;
  void MoveTo(int left, int top) override;
  // Maximised, and made to cover the whole monitor it overlaps most.
  void Maximize() override;
  void Place(const MonitorRect& rect) override;
  void BringToFront() override;
  Size ClientSize() const override;
  int PixelsPerInch() const override { return dpi_; }
  PictureCanvas& Picture() override { return canvas_; }
  void SetPictureSize(Size size) override;
  void Present(const std::vector<Rect>& changed) override;
  void SetPanelText(const std::string& text) override;
  Size LinkTextSize() const override;
  void ShowPointer(PointerShape shape) override;
  void ShowHint(std::string_view text, int x, int y) override;
  void HideHint() override;
  bool OpenAddress(std::string_view address, std::string& reason) override;
  void ReportError(std::string_view message) noexcept override;

 private:
  template <class T>
  friend LRESULT CALLBACK RoutedProcedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  // Delivers to the model, then sets the deadline timer for the model's
  // next deadline.
  template <typename Delivery>
  void Deliver(Delivery&& delivery);
  void ArmDeadlineTimer();

  bool PointerOverThisWindow() const;
  void LayoutChildren();
  void FitToMonitor();
  void Paint();
  // Copies this area of the picture to the window, the link over it.
  void ShowArea(HDC dc, const RECT& area);
  void OnButton(MouseButton button, bool down, WPARAM wParam, LPARAM lParam);
  void OnPointerMove(LPARAM lParam);

  HWND hwnd_ = nullptr;
  // The window's own device context (its class has CS_OWNDC), once asked for.
  HDC ownDc_ = nullptr;
  ShellServices& services_;
  WindowModel& model_;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  GdiCanvas canvas_;
  bool deadlineTimerArmed_ = false;
  LinkLabel link_;
  std::unique_ptr<DatePanel> panel_;
  std::unique_ptr<HintWindow> hint_;

  bool trackingLeave_ = false;
  bool main_ = false;
};

}  // namespace mirvalo::win32
