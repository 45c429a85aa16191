#pragma once
#include <optional>
#include <string_view>

#include "error_dispatch.h"
#include "link_hint.h"
#include "saver_host.h"
#include "saver_window.h"
#include "window_parts.h"

namespace mirvalo {

enum class MouseButton { Left, Right, Middle, Other };

// What a platform's saver window does on the window model's behalf, beside
// serving as the drawing host: it carries these requests out and decides
// nothing about them.
class WindowShell : public ErrorSink {
 public:
  // The pointer shape over the window from now on. Asked only when it
  // changes.
  virtual void ShowPointer(PointerShape shape) = 0;
  // The size of the link's text in the link's font, as the platform draws it.
  virtual Size LinkTextSize() const = 0;
  // Shows a hint box below the pointer, which is at (x, y) in the window's
  // client coordinates; HideHint takes it away.
  virtual void ShowHint(std::string_view text, int x, int y) = 0;
  virtual void HideHint() = 0;
};

// A saver window as its user meets it: the clock image, the link label,
// the date panel and the window's own surface, stacked in that order. The
// shell hands it raw input in client coordinates; the model decides which
// part an event belongs to, which press makes a click, which handler runs,
// which pointer shows and when the link's hint comes and goes. Every
// handler runs through one error dispatcher: an error is reported through
// the shell, and the next event is taken as usual.
class WindowModel final : public SaverWindowHost {
 public:
  // `host` draws and serves the window's components; `shell` carries out
  // the model's requests. They are usually the same object, which may
  // still be under construction: nothing is asked of them here.
  WindowModel(SaverWindowHost& host, WindowShell& shell, SaverEnvironment& environment,
              SaverShared& shared);
  WindowModel(const WindowModel&) = delete;
  WindowModel& operator=(const WindowModel&) = delete;

  Tscrnsave& Saver() { return saver_; }

  // The window's own events.
  void Resized();
  void TimerTick();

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

  // The link's hint runs on deadlines of its own.
  std::optional<Tick> NextDeadline() const;
  void RunDue(Tick now);

  WindowParts Parts() const;
  // The pointer shape that belongs at a position, for a platform that asks.
  PointerShape PointerAt(int x, int y) const;

  // SaverWindowHost, as Tscrnsave sees it: the pointer properties stay
  // here, everything else goes to the host.
  Size ClientSize() const override { return host_.ClientSize(); }
  void SetImageSize(Size size) override;
  Canvas& Surface() override { return host_.Surface(); }
  int PixelsPerInch() const override { return host_.PixelsPerInch(); }
  void SetImagePointer(PointerShape shape) override;
  void SetWindowPointer(PointerShape shape) override;
  void SetPanelText(const std::string& text) override { host_.SetPanelText(text); }
  void BringToFront() override { host_.BringToFront(); }
  bool OpenAddress(std::string_view address) override { return host_.OpenAddress(address); }

 private:
  struct Point {
    int x;
    int y;
  };

  template <typename Handler>
  void Run(Handler&& handler) {
    RunHandler(shell_, std::forward<Handler>(handler));
  }
  // The part that gets pointer events at a position: the one holding a
  // press, else the topmost one there.
  WindowPart TargetAt(const WindowParts& parts, int x, int y) const;
  PointerShape ShapeOver(WindowPart part) const;
  void Click(WindowPart part);
  void RefreshPointer();
  void Apply(LinkHint::Change change);

  SaverWindowHost& host_;
  WindowShell& shell_;
  SaverEnvironment& env_;
  Tscrnsave saver_;
  WheelAccumulator wheel_;
  LinkHint hint_;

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
