#pragma once
#include "color.h"
#include "date_time.h"
#include "dial.h"
#include "saver_host.h"
#include "ticks.h"

namespace mirvalo {

class Tscrnsave;

// State that every window of one saver shares: a time shift or hold made
// in one window shows in all of them at their next ticks. The application
// owns one and hands it to each of its windows.
struct SaverShared {
  Tscrnsave* scrnsave = nullptr;  // the window created last
  TDateTime shownTime = 0.0;
  Tick holdUntil = 0;
  int lastMouseX = 0;
  int lastMouseY = 0;
  Tick pointerHideAt = 0;
};

namespace timing {
inline constexpr Tick kWheelHoldMs = 120'000;
inline constexpr Tick kPanelHoldMs = 10'000;
inline constexpr Tick kReleaseHoldMs = 100;
inline constexpr Tick kPointerHideDelayMs = 100;
inline constexpr int kWheelForwardMinutes = 5;
inline constexpr int kWheelBackMinutes = -1;
inline constexpr int kWidthUnit = 2;
inline constexpr int kDesignRadius = 150;
}  // namespace timing

// One saver window: its fields and its event handlers. The shell calls
// the handlers; the window acts only through its host and environment.
class Tscrnsave {
 public:
  Tscrnsave(SaverWindowHost& host, SaverEnvironment& environment, SaverShared& shared);

  // Window lifecycle.
  void FormCreate();
  void FormResize();
  void FormShow();

  // Ending the saver.
  void FormClick();
  void FormKeyPress(char key);
  void imaHodinyClick();
  void tirvolabClick();

  // Pointer over the clock image, in the image's pixel coordinates.
  void imaHodinyMouseMove(int x, int y);

  // The clock tick and the handlers that move or hold the shown time.
  void casovacTimer();
  void FormMouseWheelDown();
  void FormMouseWheelUp();
  void imaHodinyMouseDown();
  void datepanClick();

  // Paints one whole clock face for the time of day of `time`.
  void DrawClock(TColor color, int widthUnit, TDateTime time, bool erase);

  int radius() const { return radius_; }
  void set_radius(int radius) { radius_ = radius; }
  TDateTime lastDrawnTime() const { return lastDrawnTime_; }
  Tick digitalUntil() const { return digitalUntil_; }

 private:
  void ShiftShownTime(int minutes);

  SaverWindowHost& host_;
  SaverEnvironment& env_;
  SaverShared& shared_;

  TDateTime lastDrawnTime_ = 0.0;
  Tick digitalUntil_ = 0;
  int radius_ = 0;
  DialTurns turns_;
};

// Adds up wheel movement (120 units a notch) and turns every whole notch
// into one handler call, so that high-resolution wheels work too.
class WheelAccumulator {
 public:
  static constexpr int kUnitsPerNotch = 120;
  // Positive delta is away from the user.
  void Add(int delta, Tscrnsave& window);

 private:
  int pending_ = 0;
};

}  // namespace mirvalo
