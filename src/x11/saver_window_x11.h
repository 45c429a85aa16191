#pragma once
#include "xlib.h"

#include <string>

#include "clock_view.h"
#include "pointer_shapes.h"
#include "window_model.h"
#include "startup.h"
#include "tooltip.h"

namespace mirvalo::x11 {

// A saver window of our own: a borderless override-redirect window that
// holds the clock view. It hands the window model the X events of its
// window in client coordinates, carries out what the model asks (pointer
// shape, the link's hint, error lines), and runs the window's 400 ms timer.
class SaverXWindow final : public ClockView, public WindowShell {
 public:
  SaverXWindow(Display* display, const PointerShapes& pointers, int dpi,
               SaverEnvironment& environment, SaverShared& shared);
  ~SaverXWindow() override;

  Tscrnsave& Handlers() { return model_.Saver(); }
  Window NativeWindow() const { return window_; }
  bool Owns(Window window) const;

  // SaverWindowHost: what only a window of our own can do.
  void BringToFront() override;
  bool OpenAddress(std::string_view address) override;

  // WindowShell
  void ShowPointer(PointerShape shape) override;
  Size LinkTextSize() const override;
  void ShowHint(std::string_view text, int x, int y) override;
  void HideHint() override;
  void ReportError(std::string_view message) noexcept override;

  // Shows the window at its present place and size: its first resize and
  // its show event.
  void Show();
  // Moves and sizes the native window; FormResize runs when the size changed
  // or `always` is set.
  void Place(const MonitorRect& rect, bool always);
  MonitorRect Placement() const { return placement_; }

  // Delivers one X event addressed to one of this window's X windows.
  void HandleEvent(const XEvent& event);
  // A button went down somewhere else: a press here no longer makes a click.
  void ForgetPress() { model_.PressLost(); }
  // The next timer tick or hint change.
  Tick NextDeadline() const;
  void RunDue(Tick now);

 private:
  SaverXWindow(Display* display, const PointerShapes& pointers, int dpi,
               SaverEnvironment& environment, SaverShared& shared, Window window);
  void OnButton(const XButtonEvent& event, bool down);
  // Sends what changed; a failure is reported like a handler's.
  void PresentReported();

  Display* display_;
  const PointerShapes& pointers_;
  Window window_;
  MonitorRect placement_;
  WindowModel model_;
  Tooltip tooltip_;
  Tick nextTick_;
};

}  // namespace mirvalo::x11
