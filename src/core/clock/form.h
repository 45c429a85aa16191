#pragma once
#include <string>
#include <string_view>

#include "core/draw/color.h"
#include "date_time.h"
#include "dial.h"
#include "core/draw/canvas.h"
#include "core/window/saver_shell.h"
#include "core/window/ticks.h"

namespace mirvalo {

class Tscrnsave;

// State that every window of one saver shares: a time shift or hold made
// in one window shows in all of them at their next ticks. The application
// owns one and hands it to each of its windows.
struct SaverShared {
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

// The components of a saver window's form and their properties, as its
// handlers use them. The window model serves them from its shell window;
// tests and mirvalo-render serve them without one.
class FormComponents {
 public:
  virtual ~FormComponents() = default;

  // The window's own client area.
  virtual Size ClientSize() const = 0;
  // Gives the clock image and its bitmap this size; the bitmap's contents
  // are undefined until the caller fills it.
  virtual void SetPictureSize(Size size) = 0;
  // The clock image's bitmap, the drawing surface.
  virtual Canvas& Picture() = 0;
  // Dots per inch of the monitor the window is on (96 at the design scale).
  virtual int PixelsPerInch() const = 0;

  // The pointer properties of the clock image and of the window itself.
  // Which shape shows where is the window model's matter.
  virtual void SetImagePointer(PointerShape) {}
  virtual void SetWindowPointer(PointerShape) {}
  virtual void SetPanelText(const std::string& text) = 0;
  // Brings the window to the foreground and to the top of the stacking order.
  virtual void BringToFront() = 0;
  // Hands a web address to the system's default handler. False when it
  // could not be handed over (no handler, or the handler refused it), with
  // `reason` saying why where the platform can tell.
  virtual bool OpenAddress(std::string_view address, std::string& reason) = 0;
};

// One saver window: its fields and its event handlers. The window model
// calls the handlers; the window acts only through its components and
// the shell's services.
class Tscrnsave {
 public:
  Tscrnsave(FormComponents& host, ShellServices& services, SaverShared& shared);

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

 private:
  void ShiftShownTime(int minutes);

  FormComponents& host_;
  ShellServices& env_;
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
