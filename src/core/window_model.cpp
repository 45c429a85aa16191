/*
 * Routes a platform window's raw input to the saver's handlers, and passes the saver's own
 * requests on to the host. Each event that can reach a handler runs through one error dispatcher.
 * A press is remembered in captured_, heldButtons_ and leftPressOn_ until its release or
 * PressLost, and decides who gets the moves and clicks in between. The shell is asked to show a
 * pointer or a hint only after the model has settled which part counts.
 */
#include "window_model.h"

#include "layout.h"

namespace mirvalo {

namespace {

// Distinct bits let heldButtons_ drop one button while the others stay held.
unsigned Bit(MouseButton button) { return 1u << static_cast<unsigned>(button); }

}  // namespace

// saver_ receives this object half built: host_, shell_ and env_ are set by then, but the hint,
// pointer and press members are declared after it. Its constructor must not call the pointer or
// image setters.
WindowModel::WindowModel(SaverWindowHost& host, WindowShell& shell, SaverEnvironment& environment,
                         SaverShared& shared)
    : host_(host), shell_(shell), env_(environment), saver_(*this, environment, shared) {}

void WindowModel::Resized() {
  Run([this] { saver_.FormResize(); });
}

void WindowModel::TimerTick() {
  Run([this] { saver_.casovacTimer(); });
}

WindowParts WindowModel::Parts() const {
  const int dpi = host_.PixelsPerInch();
  // The fallback lets input be placed before the first SetImageSize.
  const Size image = imageSize_.value_or(Size{layout::Scaled(layout::kImageDesignWidth, dpi),
                                              layout::Scaled(layout::kImageDesignHeight, dpi)});
  return WindowParts::For(host_.ClientSize(), image, dpi, shell_.LinkTextSize());
}

WindowPart WindowModel::TargetAt(const WindowParts& parts, int x, int y) const {
  // The capture wins over the position, so a drag that leaves a part still belongs to it.
  return captured_ != WindowPart::None ? captured_ : parts.At(x, y);
}

void WindowModel::ButtonDown(MouseButton button, int x, int y) {
  Run([&] {
    pointer_ = Point{x, y};
    Apply(hint_.ButtonPressed());
    const WindowPart part = TargetAt(Parts(), x, y);
    // Reached only with nothing held and the point outside the client area; the press then leaves
    // no trace in the button state.
    if (part == WindowPart::None) return;
    // A second button joins the first one's part instead of moving the capture: left held on the
    // link and right pressed over the image both belong to the link.
    if (heldButtons_ == 0) captured_ = part;
    heldButtons_ |= Bit(button);
    // Only the left button makes clicks; every button presses the clock.
    if (button == MouseButton::Left) leftPressOn_ = part;
    if (part == WindowPart::Image) saver_.imaHodinyMouseDown();
  });
}

void WindowModel::ButtonUp(MouseButton button, int x, int y) {
  Run([&] {
    pointer_ = Point{x, y};
    heldButtons_ &= ~Bit(button);
    // With two buttons down, releasing one keeps the capture; only the last release ends it.
    if (heldButtons_ == 0) captured_ = WindowPart::None;
    RefreshPointer();
    if (button != MouseButton::Left) return;
    const WindowPart pressed = leftPressOn_;
    // Reset whether or not a click follows, so a press released elsewhere cannot make a click
    // later.
    leftPressOn_ = WindowPart::None;
    // The part that took the press gets the click when the release lies
    // within its own bounds, whatever lies above it there.
    if (pressed != WindowPart::None && Parts().Bounds(pressed).Contains(x, y)) Click(pressed);
  });
}

void WindowModel::Click(WindowPart part) {
  switch (part) {
    case WindowPart::Window:
      saver_.FormClick();
      break;
    case WindowPart::Image:
      saver_.imaHodinyClick();
      break;
    case WindowPart::Link:
      saver_.tirvolabClick();
      break;
    case WindowPart::Panel:
      saver_.datepanClick();
      break;
    case WindowPart::None:
      break;
  }
}

void WindowModel::PointerMoved(int x, int y) {
  Run([&] {
    pointer_ = Point{x, y};
    const WindowParts parts = Parts();
    // Asks At, not TargetAt: the hint depends on the pointer being over the link, even while
    // another part holds a press.
    if (parts.At(x, y) == WindowPart::Link) {
      hint_.PointerOver(env_.TickCount());
    } else {
      Apply(hint_.PointerAway());
    }
    // The clock's handler first: the shape it sets is the one to show.
    if (TargetAt(parts, x, y) == WindowPart::Image) saver_.imaHodinyMouseMove(x, y);
    RefreshPointer();
  });
}

void WindowModel::PointerLeft() {
  Run([this] {
    // Without a position, Apply ignores a request to show the hint.
    pointer_.reset();
    Apply(hint_.PointerAway());
  });
}

// All three are cleared together: a leftover capture would keep drawing later moves to the old
// part.
void WindowModel::PressLost() {
  captured_ = WindowPart::None;
  heldButtons_ = 0;
  leftPressOn_ = WindowPart::None;
}

void WindowModel::Wheel(int delta) {
  Run([&] { wheel_.Add(delta, saver_); });
}

void WindowModel::Key(char character) {
  Run([&] { saver_.FormKeyPress(character); });
}

std::optional<Tick> WindowModel::NextDeadline() const { return hint_.NextDeadline(); }

void WindowModel::RunDue(Tick now) {
  Run([&] { Apply(hint_.RunDue(now)); });
}

void WindowModel::Apply(LinkHint::Change change) {
  switch (change) {
    case LinkHint::Change::Show:
      // Placed where the pointer was last seen, which may have changed since the hint's wait
      // began.
      if (pointer_) shell_.ShowHint(layout::kLinkHint, pointer_->x, pointer_->y);
      break;
    case LinkHint::Change::Hide:
      shell_.HideHint();
      break;
    case LinkHint::Change::None:
      break;
  }
}

PointerShape WindowModel::ShapeOver(WindowPart part) const {
  switch (part) {
    case WindowPart::Link:
      return PointerShape::HandPoint;
    case WindowPart::Panel:
      return PointerShape::Arrow;
    case WindowPart::Image:
      // The image has no shape of its own until a handler gives it one.
      return imagePointer_.value_or(windowPointer_);
    case WindowPart::Window:
    case WindowPart::None:
      break;
  }
  return windowPointer_;
}

PointerShape WindowModel::PointerAt(int x, int y) const {
  // Follows the capture, so a platform asking mid-press gets the shape of the pressed part.
  return ShapeOver(TargetAt(Parts(), x, y));
}

void WindowModel::RefreshPointer() {
  // Where the pointer has not been seen yet, it is over the clock, which
  // fills the window.
  const PointerShape shape =
      pointer_ ? PointerAt(pointer_->x, pointer_->y) : ShapeOver(WindowPart::Image);
  // Keeps the shell's promise of being asked only on a change; the empty initial value lets the
  // first shape through.
  if (shownPointer_ == shape) return;
  shownPointer_ = shape;
  shell_.ShowPointer(shape);
}

void WindowModel::SetImageSize(Size size) {
  // Remembered for Parts(), so that hit testing follows the size given to the host.
  imageSize_ = size;
  host_.SetImageSize(size);
}

void WindowModel::SetImagePointer(PointerShape shape) {
  imagePointer_ = shape;
  // When a move handler sets the shape, the refresh at the end of PointerMoved finds it already
  // shown and does nothing.
  RefreshPointer();
}

void WindowModel::SetWindowPointer(PointerShape shape) {
  // Reaches the image too until it is given a shape of its own.
  windowPointer_ = shape;
  RefreshPointer();
}

}  // namespace mirvalo
