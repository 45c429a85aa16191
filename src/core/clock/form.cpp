#include "form.h"

#include <stdexcept>
#include <string>

#include "dial.h"
#include "layout.h"
#include "time_format.h"

namespace mirvalo {

Tscrnsave::Tscrnsave(FormComponents& host, ShellServices& services, SaverShared& shared)
    : host_(host), env_(services), shared_(shared) {}

void Tscrnsave::FormCreate() { radius_ = timing::kDesignRadius; }

void Tscrnsave::FormResize() {
  const Size size = host_.ClientSize();
  host_.SetPictureSize(size);
  Canvas& surface = host_.Picture();
  // The brush stays black: the renderer's text cells and hub use it.
  surface.SetBrushColor(clBlack);
  surface.FillRect(0, 0, size.width, size.height);
  radius_ = RadiusForHeight(size.height);
}

void Tscrnsave::FormShow() {
  host_.BringToFront();
  host_.SetWindowPointer(PointerShape::None);
}

void Tscrnsave::FormClick() { env_.Terminate(); }

void Tscrnsave::FormKeyPress(char key) {
  constexpr char kEscape = 27;
  if (key == kEscape) env_.Terminate();
}

void Tscrnsave::imaHodinyClick() { env_.Terminate(); }

void Tscrnsave::tirvolabClick() {
  std::string reason;
  const bool opened = host_.OpenAddress(layout::kSponsorAddress, reason);
  // The saver ends either way, as any click ends it; a failure is still
  // told, in one line through the handler's error path, so the user knows
  // why nothing opened.
  env_.Terminate();
  if (!opened)
    throw std::runtime_error("Cannot hand " + std::string(layout::kSponsorAddress) +
                             " to a web browser" + (reason.empty() ? "" : ": " + reason) + ".");
}

void Tscrnsave::imaHodinyMouseMove(int x, int y) {
  // A report of the last position (some systems repeat it) must neither
  // show the pointer nor put off its hiding.
  if (x != shared_.lastMouseX || y != shared_.lastMouseY) {
    host_.SetImagePointer(PointerShape::Cross);
    shared_.pointerHideAt = env_.TickCount() + timing::kPointerHideDelayMs;
  }
  shared_.lastMouseX = x;
  shared_.lastMouseY = y;
}

void Tscrnsave::casovacTimer() {
  // Skipped whole: the face on the surface stays the one of lastDrawnTime,
  // so the first tick after the display wakes erases the right hands.
  if (env_.DisplayAsleep()) return;
  if (Past(env_.TickCount(), shared_.holdUntil)) shared_.shownTime = env_.Now();

  DrawClock(clBlack, timing::kWidthUnit, lastDrawnTime_, true);
  lastDrawnTime_ = shared_.shownTime;
  DrawClock(clSilver, timing::kWidthUnit, lastDrawnTime_, false);

  const LocaleNames& names = env_.Locale();
  if (Before(env_.TickCount(), digitalUntil_)) {
    host_.SetPanelText(FormatDigitalTime(shared_.shownTime, names));
  } else {
    host_.SetPanelText(FormatDateWithWeek(env_.Now(), names));
  }

  if (shared_.pointerHideAt < env_.TickCount()) host_.SetImagePointer(PointerShape::None);
}

void Tscrnsave::ShiftShownTime(int minutes) {
  shared_.holdUntil = env_.TickCount() + timing::kWheelHoldMs;
  shared_.shownTime = IncMinute(shared_.shownTime, minutes);
  casovacTimer();
}

void Tscrnsave::FormMouseWheelDown() { ShiftShownTime(timing::kWheelForwardMinutes); }

void Tscrnsave::FormMouseWheelUp() { ShiftShownTime(timing::kWheelBackMinutes); }

void Tscrnsave::imaHodinyMouseDown() {
  shared_.holdUntil = env_.TickCount() - timing::kReleaseHoldMs;
  casovacTimer();
}

void Tscrnsave::datepanClick() {
  const Tick until = env_.TickCount() + timing::kPanelHoldMs;
  digitalUntil_ = until;
  shared_.holdUntil = until;
}

void WheelAccumulator::Add(int delta, Tscrnsave& window) {
  pending_ += delta;
  while (pending_ >= kUnitsPerNotch) {
    pending_ -= kUnitsPerNotch;
    window.FormMouseWheelUp();
  }
  while (pending_ <= -kUnitsPerNotch) {
    pending_ += kUnitsPerNotch;
    window.FormMouseWheelDown();
  }
}

}  // namespace mirvalo
