#pragma once
#include <windows.h>

#include <memory>
#include <optional>

#include "change_finder.h"
#include "date_panel.h"
#include "gdi_canvas.h"
#include "link_label.h"
#include "routed_procedure.h"
#include "saver_window.h"

namespace mirvalo::win32 {

// One saver window on Win32: a borderless topmost popup whose client area
// is the clock image, with the link painted over it, the date panel as a
// child window and a 400 ms timer. It turns window messages into the
// handlers of its Tscrnsave and carries out what they ask of their host.
class SaverWindowWin32 final : public SaverWindowHost {
 public:
  static void Register(HINSTANCE instance);

  // Creates the native window at its design size, hidden. No handler runs.
  SaverWindowWin32(HINSTANCE instance, SaverEnvironment& environment, SaverShared& shared);
  ~SaverWindowWin32() override;
  SaverWindowWin32(const SaverWindowWin32&) = delete;
  SaverWindowWin32& operator=(const SaverWindowWin32&) = delete;

  Tscrnsave& Saver() { return saver_; }
  HWND Handle() const { return hwnd_; }
  // A close request on the main window ends the saver; on others it hides.
  void SetMain(bool main) { main_ = main; }

  // First size (FormResize), then visible and FormShow.
  void Show();
  void MoveTo(int left, int top);
  // Maximised, and made to cover the whole monitor it overlaps most.
  void Maximize();

  // SaverWindowHost
  Size ClientSize() const override;
  void SetImageSize(Size size) override;
  Canvas& Surface() override { return canvas_; }
  int PixelsPerInch() const override { return dpi_; }
  void SetImagePointer(PointerShape shape) override;
  void SetWindowPointer(PointerShape shape) override;
  void SetPanelText(const std::string& text) override;
  void BringToFront() override;
  void OpenAddress(std::string_view address) override;

 private:
  enum class Part { None, Form, Image, Link };

  template <class T>
  friend LRESULT CALLBACK RoutedProcedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  // Runs a handler with its errors reported, then repaints what it changed.
  template <typename Handler>
  void Dispatch(Handler&& handler);
  void RepaintDamage();

  Part PartAt(POINT client) const;
  PointerShape ShapeAt(POINT client) const;
  void RefreshPointer();
  void LayoutChildren();
  void FitToMonitor();
  void ResizeIfChanged();
  void Paint();
  void OnButtonDown(UINT message, POINT p);
  void OnLeftButtonUp(POINT p);

  HWND hwnd_ = nullptr;
  SaverEnvironment& environment_;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  GdiCanvas canvas_;
  ChangeFinder changes_;
  Size imageSize_;
  LinkLabel link_;
  std::unique_ptr<DatePanel> panel_;
  HWND tooltip_ = nullptr;
  Tscrnsave saver_;
  WheelAccumulator wheel_;

  std::optional<PointerShape> imagePointer_;  // none of its own: the window's applies
  PointerShape windowPointer_ = PointerShape::Cross;
  Part pressed_ = Part::None;
  bool live_ = false;  // handlers run from the moment the window is shown
  bool main_ = false;
  std::optional<Size> resizedTo_;
};

}  // namespace mirvalo::win32
