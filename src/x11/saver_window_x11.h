#pragma once
#include "xlib.h"

#include <optional>
#include <string>

#include "clock_view.h"
#include "pointer_shapes.h"
#include "saver_window.h"
#include "startup.h"
#include "tooltip.h"

namespace mirvalo::x11 {

// A saver window of our own: a borderless override-redirect window that
// holds the clock view, with input-only windows over the link label and
// the date panel that give them their pointers and their clicks. Turns the
// X events of these windows into the Tscrnsave handlers, and runs the
// window's 400 ms timer.
class SaverXWindow final : public ClockView {
 public:
  SaverXWindow(Display* display, const PointerShapes& pointers, int dpi,
               SaverEnvironment& environment, SaverShared& shared);
  ~SaverXWindow() override;

  Tscrnsave& Handlers() { return handlers_; }
  Window NativeWindow() const { return window_; }
  bool Owns(Window window) const;

  // SaverWindowHost: what only a window of our own can do.
  void SetImagePointer(PointerShape shape) override;
  void SetWindowPointer(PointerShape shape) override;
  void BringToFront() override;
  void OpenAddress(std::string_view address) override;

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
  void ForgetPress() { pressedOn_ = Part::None; }
  // The next timer tick or tooltip change.
  Tick NextDeadline() const;
  void RunDue(Tick now);

 private:
  SaverXWindow(Display* display, const PointerShapes& pointers, int dpi,
               SaverEnvironment& environment, SaverShared& shared, Window window);
  enum class Part { None, Image, Label, Panel, Window };
  // Which component a position in the window's own coordinates is on.
  Part PartAt(int x, int y) const;
  // A position reported for one of our X windows, in the window's own coordinates.
  bool ToWindowCoordinates(Window reported, int& x, int& y) const;
  void ShowPointer();
  void OnButtonPress(const XButtonEvent& event);
  void OnButtonRelease(const XButtonEvent& event);
  void PlaceChildren();

  Display* display_;
  const PointerShapes& pointers_;
  SaverEnvironment& env_;
  Window window_;
  Window label_;
  Window panel_;
  MonitorRect placement_;
  Tscrnsave handlers_;
  WheelAccumulator wheel_;
  Tooltip tooltip_;
  // The form's own shape, and the image's once a handler has given it one.
  PointerShape windowPointer_;
  std::optional<PointerShape> imagePointer_;
  std::optional<PointerShape> shownPointer_;
  Part pressedOn_ = Part::None;
  Tick nextTick_;
};

}  // namespace mirvalo::x11
