#pragma once
#include "xlib.h"

#include <string>
#include <vector>

#include "clock_view.h"
#include "monitors.h"
#include "pointer_shapes.h"
#include "hint_window.h"
#include "core/window/window_model.h"

namespace mirvalo::x11 {

// A saver window of our own: a borderless override-redirect window that
// holds the clock view. It hands its window model the X events of its
// window in client coordinates, and carries out what the model asks (its
// place, the pointer shape, the link's hint, opening the address).
class SaverXWindow final : public ClockView {
 public:
  // `monitors` is the list the window maximises onto, kept by the platform.
  SaverXWindow(Display* display, const PointerShapes& pointers, int dpi,
               const std::vector<Monitor>& monitors, WindowModel& model);
  ~SaverXWindow() override;

  WindowModel& Model() { return model_; }
  const WindowModel& Model() const { return model_; }
  Window NativeWindow() const { return window_; }
  bool Owns(Window window) const;

  // ShellWindow: what only a window of our own does.
  void Show() override;
  void MoveTo(int left, int top) override;
  void Maximize() override;
  void Place(const MonitorRect& rect) override;
  void BringToFront() override;
  void ShowPointer(PointerShape shape) override;
  void ShowHint(std::string_view text, int x, int y) override;
  void HideHint() override;
  bool OpenAddress(std::string_view address, std::string& reason) override;

  // Delivers one X event addressed to one of this window's X windows.
  void HandleEvent(const XEvent& event);

 private:
  SaverXWindow(Display* display, const PointerShapes& pointers, int dpi,
               const std::vector<Monitor>& monitors, WindowModel& model, Window window);
  void OnButton(const XButtonEvent& event, bool down);

  Display* display_;
  const PointerShapes& pointers_;
  const std::vector<Monitor>& monitors_;
  WindowModel& model_;
  Window window_;
  MonitorRect placement_;
  HintWindow hint_;
};

}  // namespace mirvalo::x11
