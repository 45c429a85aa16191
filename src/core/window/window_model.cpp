/*
 * Turns a shell window's raw events into calls on the form's handlers and then presents the
 * picture they changed. Input goes through Deliver, which drops it until Show has run, reports a
 * handler's error and presents either way. Parts() supplies the rectangles that presses, clicks
 * and pointer shapes are judged by, while captured_, heldButtons_ and leftPressOn_ carry a press
 * from ButtonDown to ButtonUp or PressLost. RunDue drives the hint and the clock's ticks from the
 * time the shell passes in.
 */
#include "window_model.h"

#include "core/clock/layout.h"
#include "core/draw/picture_canvas.h"
#include "core/present/change_finder.h"

namespace mirvalo {

namespace {

// One bit per button, placed by its enum value (value 2 gives 4), so that heldButtons_ can hold
// several at once.
unsigned Bit(MouseButton button) { return 1u << static_cast<unsigned>(button); }

}  // namespace

// window_ is still null while form_ is built, because NewWindow runs in the body. The form's
// constructor must therefore not call back into its components.
WindowModel::WindowModel(SaverShell& shell, SaverShared& shared)
    : owner_(&shell),
      services_(shell),
      form_(*this, shell, shared),
      changes_(std::make_unique<ChangeFinder>()),
      ticks_(shell.TickCount()) {
  window_ = &shell.NewWindow(*this);
}

// owner_ stays null here, which is how the destructor knows to leave the lent window alone.
WindowModel::WindowModel(ShellWindow& window, ShellServices& services, SaverShared& shared)
    : window_(&window),
      services_(services),
      form_(*this, services, shared),
      changes_(std::make_unique<ChangeFinder>()),
      ticks_(services.TickCount()) {}

WindowModel::~WindowModel() {
  if (owner_ != nullptr) owner_->DropWindow(*window_);
}

void WindowModel::Show() {
  // Set first, so that a size change or repaint the shell reports during the calls below is acted
  // on instead of dropped.
  shown_ = true;
  // Runs outside Run, so an exception from it reaches the caller of Show.
  form_.FormCreate();
  ResizeForm();
  window_->Show();
  Run([this] { form_.FormShow(); });
  Present();
}

void WindowModel::MoveTo(int left, int top) {
  window_->MoveTo(left, top);
  SizeChanged();
}

void WindowModel::Maximize() {
  window_->Maximize();
  SizeChanged();
}

void WindowModel::Place(const MonitorRect& rect) {
  window_->Place(rect);
  SizeChanged();
}

void WindowModel::SizeChanged() {
  if (!shown_) return;
  // An empty resizedTo_ differs from every size. A mere move keeps the size and only presents.
  if (resizedTo_ != ClientSize()) ResizeForm();
  Present();
}

void WindowModel::ResizeForm() {
  // Noted before the handler runs, so a failed resize is not repeated at each SizeChanged of the
  // same size; the ticks retry it.
  resizedTo_ = ClientSize();
  // Assumed missing until FormResize returns: an exception skips the line that clears the flag.
  imageMissing_ = true;
  Run([this] {
    form_.FormResize();
    imageMissing_ = false;
  });
}

void WindowModel::RetryResize() {
  // Told once, when the resize failed: a retry that fails again says
  // nothing, so that a window black for lack of memory prints one line.
  try {
    // Called directly, not through Run, which would report the error. On failure imageMissing_
    // stays true and a later tick tries again.
    form_.FormResize();
    imageMissing_ = false;
  } catch (...) {
  }
}

void WindowModel::Repaint() {
  if (shown_) Present();
}

void WindowModel::Present() {
  // Finding the changes and showing them both run under the dispatcher, so an error there is
  // reported like a handler's.
  Run([this] {
    const std::size_t most =
        window_->TakesTightRectangles() ? ChangeFinder::kTightRects : ChangeFinder::kMaxRects;
    window_->Present(changes_->TakeChanges(window_->Picture(), most));
  });
}

Tick WindowModel::NextDeadline() const {
  const std::optional<Tick> hint = hint_.NextDeadline();
  // The earlier of the two: a hint due at 500 and a tick due at 900 give 500. With no hint
  // pending, the tick stands alone.
  return hint && *hint < ticks_.Due() ? *hint : ticks_.Due();
}

void WindowModel::RunDue(Tick now) { RunDue(now, 0); }

void WindowModel::TimerCame(Tick now) { RunDue(now, TickSchedule::kTimerGrain); }

// `early` is granted to the tick alone; the hint is judged by `now` itself. With a tick due at
// 1000, a platform timer at 965 runs it, since 965 is not below 1000 - 40, while a plain RunDue at
// 965 does not.
void WindowModel::RunDue(Tick now, Tick early) {
  if (!shown_) return;
  Run([&] { Apply(hint_.RunDue(now)); });
  // Take must come first: it moves the schedule on even when the window is out of sight. Otherwise
  // the due time would stay in the past and a loop sleeping until NextDeadline would wake at once,
  // over and over.
  if (ticks_.Take(now, early) && !window_->OutOfSight()) {
    // A window left without its image for lack of memory gets it at the
    // first tick that memory allows, not only at its next resize.
    if (imageMissing_) RetryResize();
    Run([this] { form_.casovacTimer(); });
  }
  Present();
}

WindowParts WindowModel::Parts() const {
  const int dpi = window_->PixelsPerInch();
  // Until the form has set a picture size, the design size at this resolution stands in for it.
  const Size image = imageSize_.value_or(Size{layout::Scaled(layout::kImageDesignWidth, dpi),
                                              layout::Scaled(layout::kImageDesignHeight, dpi)});
  return WindowParts::For(window_->ClientSize(), image, dpi, window_->LinkTextSize());
}

Canvas& WindowModel::Picture() { return window_->Picture(); }
WindowPart WindowModel::TargetAt(const WindowParts& parts, int x, int y) const {
  // A held press keeps its part even where At would give None, outside the client area.
  return captured_ != WindowPart::None ? captured_ : parts.At(x, y);
}

void WindowModel::ButtonDown(MouseButton button, int x, int y) {
  Deliver([&] {
    pointer_ = Point{x, y};
    Apply(hint_.ButtonPressed());
    const WindowPart part = TargetAt(Parts(), x, y);
    // Leaves before any press state is set, so a press outside every part is not remembered.
    if (part == WindowPart::None) return;
    // Only the first button down picks the part. With left held on the image, a right press over
    // the panel still counts as the image's.
    if (heldButtons_ == 0) captured_ = part;
    heldButtons_ |= Bit(button);
    // Only the left button makes clicks; every button presses the clock.
    if (button == MouseButton::Left) leftPressOn_ = part;
    if (part == WindowPart::Image) form_.imaHodinyMouseDown();
  });
}

void WindowModel::ButtonUp(MouseButton button, int x, int y) {
  Deliver([&] {
    pointer_ = Point{x, y};
    heldButtons_ &= ~Bit(button);
    // Let go before RefreshPointer, so that the shape is that of the part now under the pointer.
    if (heldButtons_ == 0) captured_ = WindowPart::None;
    RefreshPointer();
    if (button != MouseButton::Left) return;
    const WindowPart pressed = leftPressOn_;
    // Cleared before the click runs, so one press makes at most one click.
    leftPressOn_ = WindowPart::None;
    // The part that took the press gets the click when the release lies
    // within its own bounds, whatever lies above it there.
    if (pressed != WindowPart::None && Parts().Bounds(pressed).Contains(x, y)) Click(pressed);
  });
}

void WindowModel::Click(WindowPart part) {
  switch (part) {
    case WindowPart::Window:
      form_.FormClick();
      break;
    case WindowPart::Image:
      form_.imaHodinyClick();
      break;
    case WindowPart::Link:
      form_.tirvolabClick();
      break;
    case WindowPart::Panel:
      form_.datepanClick();
      break;
    case WindowPart::None:
      break;
  }
}

void WindowModel::PointerMoved(int x, int y) {
  Deliver([&] {
    pointer_ = Point{x, y};
    const WindowParts parts = Parts();
    // The hint goes by what really lies under the pointer, while the move handler below goes by
    // the capture. A drag from the image across the link therefore reaches both.
    if (parts.At(x, y) == WindowPart::Link) {
      hint_.PointerOver(services_.TickCount());
    } else {
      Apply(hint_.PointerAway());
    }
    // The clock's handler first: the shape it sets is the one to show.
    if (TargetAt(parts, x, y) == WindowPart::Image) form_.imaHodinyMouseMove(x, y);
    RefreshPointer();
  });
}

void WindowModel::PointerLeft() {
  Deliver([this] {
    // From here on RefreshPointer falls back to the image's shape, and Apply shows no hint for
    // want of a position.
    pointer_.reset();
    Apply(hint_.PointerAway());
  });
}

// Runs no handler and needs no presenting, so it works before Show too. A release that still
// arrives finds leftPressOn_ at None.
void WindowModel::PressLost() {
  captured_ = WindowPart::None;
  heldButtons_ = 0;
  leftPressOn_ = WindowPart::None;
}

void WindowModel::Wheel(int delta) {
  Deliver([&] { wheel_.Add(delta, form_); });
}

void WindowModel::Key(char character) {
  Deliver([&] { form_.FormKeyPress(character); });
}

void WindowModel::Apply(LinkHint::Change change) {
  switch (change) {
    case LinkHint::Change::Show:
      if (pointer_) window_->ShowHint(layout::kLinkHint, pointer_->x, pointer_->y);
      break;
    case LinkHint::Change::Hide:
      window_->HideHint();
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
  // During a press this is the captured part's shape: a link held down keeps the hand wherever the
  // pointer goes.
  return ShapeOver(TargetAt(Parts(), x, y));
}

void WindowModel::RefreshPointer() {
  // Where the pointer has not been seen yet, it is over the clock, which
  // fills the window.
  const PointerShape shape =
      pointer_ ? PointerAt(pointer_->x, pointer_->y) : ShapeOver(WindowPart::Image);
  // shownPointer_ starts empty, so the first call always reaches the shell; later ones do only
  // when the shape changes.
  if (shownPointer_ == shape) return;
  shownPointer_ = shape;
  window_->ShowPointer(shape);
}

void WindowModel::SetPictureSize(Size size) {
  // Kept here as well because Parts() needs it for hit testing.
  imageSize_ = size;
  window_->SetPictureSize(size);
}

void WindowModel::SetImagePointer(PointerShape shape) {
  imagePointer_ = shape;
  RefreshPointer();
}

void WindowModel::SetWindowPointer(PointerShape shape) {
  // Also changes the shape over the image as long as imagePointer_ is empty.
  windowPointer_ = shape;
  RefreshPointer();
}

}  // namespace mirvalo
