#pragma once
#include <string>
#include <string_view>

#include "canvas.h"
#include "date_time.h"
#include "locale_names.h"
#include "ticks.h"

namespace mirvalo {

enum class PointerShape { None, Cross, HandPoint, Arrow };

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// What a shell provides to one saver window: its components and their
// properties. Every call is made on the user-interface thread.
class SaverWindowHost {
 public:
  virtual ~SaverWindowHost() = default;

  // The window's own client area.
  virtual Size ClientSize() const = 0;
  // Gives the clock image and its bitmap this size; the bitmap's contents
  // are undefined until the caller fills it.
  virtual void SetImageSize(Size size) = 0;
  // The clock image's bitmap, the drawing surface.
  virtual Canvas& Surface() = 0;
  // Dots per inch of the monitor the window is on (96 at the design scale).
  virtual int PixelsPerInch() const = 0;

  // The pointer properties of the clock image and of the window itself.
  // Which shape shows where is the window model's matter: a host that
  // shows no pointer leaves these alone.
  virtual void SetImagePointer(PointerShape) {}
  virtual void SetWindowPointer(PointerShape) {}
  virtual void SetPanelText(const std::string& text) = 0;
  // Brings the window to the foreground and to the top of the stacking order.
  virtual void BringToFront() = 0;
  // Hands a web address to the system's default handler. False when it
  // could not be handed over (no handler, or the handler refused it).
  virtual bool OpenAddress(std::string_view address) = 0;
};

// Services that all windows of one saver share.
class SaverEnvironment {
 public:
  virtual ~SaverEnvironment() = default;
  virtual Tick TickCount() const = 0;
  // Local wall-clock date and time, to the millisecond.
  virtual TDateTime Now() const = 0;
  virtual const LocaleNames& Locale() const = 0;
  // Whether the monitors are powered down (the display sleeps): nobody
  // sees a drawing then, so the clock ticks draw nothing.
  virtual bool DisplayAsleep() const { return false; }
  // Asks the application to end: the message loop stops at its next turn.
  virtual void Terminate() = 0;
};

}  // namespace mirvalo
