#pragma once
#include <windows.h>

#include <memory>
#include <optional>

#include "change_finder.h"
#include "date_panel.h"
#include "gdi_canvas.h"
#include "hint_box.h"
#include "link_label.h"
#include "routed_procedure.h"
#include "window_model.h"

namespace mirvalo::win32 {

// One saver window on Win32: a borderless topmost popup whose client area
// is the clock image, with the link painted over it, the date panel as a
// child window and a 400 ms timer. It hands the window model the mouse,
// wheel and key messages in client coordinates and carries out what the
// model asks (pointer shape, the link's hint, the error box).
class SaverWindowWin32 final : public SaverWindowHost, public WindowShell {
 public:
  static void Register(HINSTANCE instance);

  // Creates the native window at its design size, hidden, owned by
  // `owner` (the application window). No handler runs.
  SaverWindowWin32(HINSTANCE instance, HWND owner, SaverEnvironment& environment,
                   SaverShared& shared);
  ~SaverWindowWin32() override;
  SaverWindowWin32(const SaverWindowWin32&) = delete;
  SaverWindowWin32& operator=(const SaverWindowWin32&) = delete;

  Tscrnsave& Saver() { return model_.Saver(); }
  // Whether the message is this window's clock tick.
  bool IsTick(const MSG& message) const;
  HWND Handle() const { return hwnd_; }
  // A close request on the main window ends the saver; on others it hides.
  void SetMain(bool main) { main_ = main; }

  // First size (FormResize), then visible and FormShow.
  void Show();
  void MoveTo(int left, int top);
  // Maximised, and made to cover the whole monitor it overlaps most.
  void Maximize();
  // Exactly this rectangle; FormResize runs when the client size changed.
  void Place(int left, int top, int width, int height);

  // SaverWindowHost
  Size ClientSize() const override;
  void SetImageSize(Size size) override;
  Canvas& Surface() override { return canvas_; }
  int PixelsPerInch() const override { return dpi_; }
  void SetPanelText(const std::string& text) override;
  void BringToFront() override;
  bool OpenAddress(std::string_view address) override;

  // WindowShell
  void ShowPointer(PointerShape shape) override;
  Size LinkTextSize() const override;
  void ShowHint(std::string_view text, int x, int y) override;
  void HideHint() override;
  void ReportError(std::string_view message) noexcept override;

 private:
  template <class T>
  friend LRESULT CALLBACK RoutedProcedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  // Delivers to the model once the window is live, then repaints what the
  // handlers drew and sets the hint's timer for the model's next deadline.
  template <typename Delivery>
  void Deliver(Delivery&& delivery);
  void RepaintDamage();
  void ArmHintTimer();

  bool PointerOverThisWindow() const;
  void LayoutChildren();
  void FitToMonitor();
  void ResizeIfChanged();
  void Paint();
  // Copies this area of the picture to the window, the link over it.
  void ShowArea(HDC dc, const RECT& area);
  void OnButton(MouseButton button, bool down, WPARAM wParam, LPARAM lParam);
  void OnPointerMove(LPARAM lParam);

  HWND hwnd_ = nullptr;
  // The window's own device context (its class has CS_OWNDC), once asked for.
  HDC ownDc_ = nullptr;
  SaverEnvironment& environment_;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  GdiCanvas canvas_;
  ChangeFinder changes_;
  bool hintTimerArmed_ = false;
  Size imageSize_;
  LinkLabel link_;
  std::unique_ptr<DatePanel> panel_;
  std::unique_ptr<HintBox> hint_;
  WindowModel model_;

  bool trackingLeave_ = false;
  bool live_ = false;  // handlers run from the moment the window is shown
  bool main_ = false;
  std::optional<Size> resizedTo_;
};

}  // namespace mirvalo::win32
