#include "link_hint.h"

namespace mirvalo {

void LinkHint::PointerOver(Tick now) {
  over_ = true;
  if (shown_ || dismissed_) return;
  // Each move puts the hint off: it waits for the pointer to rest.
  showAt_ = now + kRestMs;
}

LinkHint::Change LinkHint::PointerAway() {
  const Change change = Dismiss();
  over_ = false;
  dismissed_ = false;
  return change;
}

LinkHint::Change LinkHint::ButtonPressed() {
  const Change change = Dismiss();
  // A press elsewhere has nothing to do with the link.
  dismissed_ = over_;
  return change;
}

LinkHint::Change LinkHint::Dismiss() {
  const bool wasShown = shown_;
  showAt_.reset();
  hideAt_.reset();
  shown_ = false;
  dismissed_ = true;
  return wasShown ? Change::Hide : Change::None;
}

std::optional<Tick> LinkHint::NextDeadline() const { return shown_ ? hideAt_ : showAt_; }

LinkHint::Change LinkHint::RunDue(Tick now) {
  if (!shown_ && showAt_ && now >= *showAt_) {
    showAt_.reset();
    shown_ = true;
    hideAt_ = now + kShownMs;
    return Change::Show;
  }
  if (shown_ && hideAt_ && now >= *hideAt_) return Dismiss();
  return Change::None;
}

}  // namespace mirvalo
