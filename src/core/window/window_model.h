#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "core/clock/form.h"
#include "error_dispatch.h"
#include "link_hint.h"
#include "saver_shell.h"
#include "tick_schedule.h"
#include "window_parts.h"

namespace mirvalo {

// Behind presenting, and no business of a shell's.
class ChangeFinder;

// A saver window as its user meets it: the clock image, the link label,
// the date panel and the window's own surface, stacked in that order. The
// shell window hands it raw events in client coordinates; the model
// decides which part an event belongs to, which press makes a click,
// which handler runs, which pointer shows, when the link's hint comes and
// goes, when the clock ticks, when the form is resized, and which pixels
// go to the screen. Every handler runs through one error dispatcher: an
// error is reported through the shell window, and the next event is taken
// as usual. Events that come before the window is shown are let go.
class WindowModel final : private FormComponents {
 public:
  // A window of the shell's own, made now and dropped with the model.
  WindowModel(SaverShell& shell, SaverShared& shared);
  // A window the shell lends and keeps (XScreenSaver's).
  WindowModel(ShellWindow& window, ShellServices& services, SaverShared& shared);
  ~WindowModel() override;
  WindowModel(const WindowModel&) = delete;
  WindowModel& operator=(const WindowModel&) = delete;

  ShellWindow& Window() { return *window_; }

  // The window's life, in this order: shown where it is (its first
  // resize, then the form's show), then placed.
  void Show();
  void MoveTo(int left, int top);
  void Maximize();
  void Place(const MonitorRect& rect);
  // The native window may have a new client size: the form is resized
  // when it has.
  void SizeChanged();
  // The window system tells the native window's client size and
  // resolution (a size of nothing is let go). When they are new to the
  // window, or `always`, `relayout` lays the window's own parts for them,
  // an error there told as any handler's; returns whether it ran. The
  // form's resize follows at SizeChanged.
  template <typename Relayout>
  bool ClientSizeCame(Size size, int dpi, Relayout&& relayout, bool always = false) {
    if (size.width <= 0 || size.height <= 0) return false;
    if (!always && size == window_->ClientSize() && dpi == window_->PixelsPerInch()) return false;
    RunHandler(*window_, std::forward<Relayout>(relayout));
    return true;
  }

  // Input, at positions in the window's client coordinates.
  void ButtonDown(MouseButton button, int x, int y);
  void ButtonUp(MouseButton button, int x, int y);
  void PointerMoved(int x, int y);
  void PointerLeft();
  // The platform took the pointer away mid-press (another window grabbed
  // it, or a press went elsewhere): that press makes no click.
  void PressLost();
  // Wheel movement as the platform reports it: 120 units a notch, positive
  // away from the user.
  void Wheel(int delta);
  // A typed character.
  void Key(char character);
  // A part of the window needs showing again (the shell knows which):
  // presents it with whatever changed.
  void Repaint();

  // The clock's ticks and the link's hint run on deadlines. A shell that
  // sleeps until a deadline asks for the next one and runs what is due
  // when it wakes.
  Tick NextDeadline() const;
  // The next tick alone, for a shell whose platform timer brings the
  // ticks by itself.
  Tick NextTick() const { return ticks_.Due(); }
  void RunDue(Tick now);
  // A platform timer at the tick interval came: the tick runs if it is
  // due, or nearly (such a timer is read on a coarse counter).
  void TimerCame(Tick now);

  WindowParts Parts() const;
  // The pointer shape that belongs at a position, for a platform that asks.
  PointerShape PointerAt(int x, int y) const;

 private:
  // FormComponents, as the form sees them: the pointer properties and the
  // image's size stay here, everything else goes to the shell window.
  Size ClientSize() const override { return window_->ClientSize(); }
  void SetPictureSize(Size size) override;
  Canvas& Picture() override;
  int PixelsPerInch() const override { return window_->PixelsPerInch(); }
  void SetImagePointer(PointerShape shape) override;
  void SetWindowPointer(PointerShape shape) override;
  void SetPanelText(const std::string& text) override { window_->SetPanelText(text); }
  void BringToFront() override { window_->BringToFront(); }
  bool OpenAddress(std::string_view address, std::string& reason) override {
    return window_->OpenAddress(address, reason);
  }

  struct Point {
    int x;
    int y;
  };

  // Runs one handler once the window is shown, then presents what it
  // changed.
  template <typename Handler>
  void Deliver(Handler&& handler) {
    if (!shown_) return;
    Run(std::forward<Handler>(handler));
    Present();
  }
  template <typename Handler>
  void Run(Handler&& handler) {
    RunHandler(*window_, std::forward<Handler>(handler));
  }
  void Present();
  void ResizeForm();
  void RetryResize();
  // The part that gets pointer events at a position: the one holding a
  // press, else the topmost one there.
  WindowPart TargetAt(const WindowParts& parts, int x, int y) const;
  PointerShape ShapeOver(WindowPart part) const;
  void Click(WindowPart part);
  void RefreshPointer();
  void Apply(LinkHint::Change change);
  void RunDue(Tick now, Tick early);

  SaverShell* owner_ = nullptr;  // the shell that made the window, if it did
  ShellWindow* window_ = nullptr;
  ShellServices& services_;
  Tscrnsave form_;
  std::unique_ptr<ChangeFinder> changes_;
  TickSchedule ticks_;
  WheelAccumulator wheel_;
  LinkHint hint_;
  bool shown_ = false;

  std::optional<Size> resizedTo_;  // the client size of the last resize
  bool imageMissing_ = false;      // that resize found no memory for the image
  std::optional<Size> imageSize_;  // the design size until the first resize
  // The window's own shape, and the image's once a handler has given it one.
  PointerShape windowPointer_ = PointerShape::Cross;
  std::optional<PointerShape> imagePointer_;
  std::optional<PointerShape> shownPointer_;
  std::optional<Point> pointer_;  // where the pointer was last seen

  WindowPart captured_ = WindowPart::None;  // the part holding the pressed buttons
  unsigned heldButtons_ = 0;
  WindowPart leftPressOn_ = WindowPart::None;
};

}  // namespace mirvalo
