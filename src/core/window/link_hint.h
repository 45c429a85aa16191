#pragma once
#include <optional>

#include "ticks.h"

namespace mirvalo {

// When the link's hint comes and goes, as desktop hints do: it appears
// once the pointer has rested on the link for a moment, and goes when the
// pointer leaves, a button is pressed, or after a few seconds. Once gone
// it stays away until the pointer has left the link and come back.
class LinkHint {
 public:
  static constexpr Tick kRestMs = 500;
  static constexpr Tick kShownMs = 5000;

  enum class Change { None, Show, Hide };

  // The pointer is over the link: it moved there or within it.
  void PointerOver(Tick now);
  // The pointer is elsewhere. Returns Hide when the hint was showing.
  Change PointerAway();
  // A button went down. Returns Hide when the hint was showing.
  Change ButtonPressed();

  // The next moment at which the hint changes on its own, if any.
  std::optional<Tick> NextDeadline() const;
  // What changes at `now`, if a deadline has come.
  Change RunDue(Tick now);

 private:
  Change Dismiss();

  std::optional<Tick> showAt_;
  std::optional<Tick> hideAt_;
  bool shown_ = false;
  bool over_ = false;
  bool dismissed_ = false;  // until the pointer leaves the link
};

}  // namespace mirvalo
