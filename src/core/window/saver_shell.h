#pragma once
// Everything a shell does for the core, and nothing else: a shell is the
// program's hands on one window system. It carries out what the core asks
// and hands it raw events; it decides nothing (which part was hit, what is
// a click, which pointer shows, what changed, when to tick, how an error is
// told: the core decides all of them, once, for every shell).
//
// Three groups, in the manner of a video driver's table of entry points:
//  - ShellServices: the clock, the tick counter, the locale, the display's
//    power, ending the program;
//  - ShellWindow: one native window on one monitor: its place, its
//    picture (a canvas the core draws on, and the rectangles of it to put
//    on the screen), the pointer, the link's hint, opening an address,
//    telling an error;
//  - SaverShell: the services, the monitors, making and dropping windows,
//    and the message loop.
//
// Every call is made on the user-interface thread. A shell delivers its
// window's events to the WindowModel the window was made for
// (window_model.h), and display changes to MonitorWindows (monitor_windows.h).
#include <string>
#include <string_view>
#include <vector>

#include "core/clock/date_time.h"
#include "core/clock/locale_names.h"
#include "monitor_changes.h"
#include "core/draw/rect.h"
#include "ticks.h"

namespace mirvalo {

class MonitorWindows;
class PictureCanvas;
class WindowModel;

enum class PointerShape { None, Cross, HandPoint, Arrow };

enum class MouseButton { Left, Right, Middle, Other };

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// The services all windows of one saver share.
class ShellServices {
 public:
  virtual ~ShellServices() = default;
  // The monotonic counter, in milliseconds.
  virtual Tick TickCount() const = 0;
  // Local wall-clock date and time, to the millisecond.
  virtual TDateTime Now() const = 0;
  virtual const LocaleNames& Locale() const = 0;
  // Whether the monitors are powered down (the display sleeps): nobody
  // sees a drawing then, so the clock ticks draw nothing.
  virtual bool DisplayAsleep() const { return false; }
  // Asks the program to end: the message loop stops at its next turn.
  virtual void Terminate() = 0;
};

// One native window, as the core sees it. The core asks for its place and
// size and tells it what to show; the window tells its WindowModel of
// every event, size changes included, in client coordinates.
class ShellWindow {
 public:
  virtual ~ShellWindow() = default;

  // --- Its place. A window the shell only borrows (XScreenSaver's) is
  // left where it is: the defaults do nothing.
  // Makes the window visible where it is, raised. No event is delivered
  // from inside.
  virtual void Show() {}
  // Moves the top-left corner, keeping the size.
  virtual void MoveTo(int /*left*/, int /*top*/) {}
  // Covers the whole monitor that the window overlaps most.
  virtual void Maximize() {}
  // Gives the window exactly this rectangle.
  virtual void Place(const MonitorRect& /*rect*/) {}
  // The monitor the window is for, told once, before its first Maximize. A
  // system whose monitors may share a rectangle (mirrored, or one inside
  // another) puts the window on this one rather than by overlap.
  virtual void ForMonitor(const DisplayMonitor& /*monitor*/) {}
  // Brings the window to the foreground and to the top of the stacking order.
  virtual void BringToFront() {}
  // The client area's size as the window has it now.
  virtual Size ClientSize() const = 0;
  // Dots per inch of the monitor the window is on (96 at the design scale).
  virtual int PixelsPerInch() const = 0;

  // --- Its picture: the clock image at the client area's top-left corner,
  // the link's letters over it, the date panel in the bottom-right corner.
  // The canvas the core draws the clock image on.
  virtual PictureCanvas& Picture() = 0;
  // Gives the clock image this size; its pixels are undefined until the
  // core fills them. Throws when there is no memory for it: the window
  // then shows black and goes on.
  virtual void SetPictureSize(Size size) = 0;
  // Whether nobody can see what the window would show now (its output
  // has not shown the last frame yet, or shows none): the clock's ticks
  // then draw nothing.
  virtual bool OutOfSight() const { return false; }
  // Puts these rectangles of the picture (with the link over them, and
  // beside the image the window's black) on the screen, with whatever
  // else of the window is due there (a part the window system lost, a
  // new panel text). Called after every event the core handled, with no
  // rectangles when nothing of the image changed.
  virtual void Present(const std::vector<Rect>& changed) = 0;
  // Whether Present takes the changes in as many tight rectangles as there
  // are (a few dozen), for a window that copies exactly the pixels that
  // changed and merges the rectangles itself where each costs more than
  // pixels do; otherwise they come in a few larger ones.
  virtual bool TakesTightRectangles() const { return false; }
  virtual void SetPanelText(const std::string& text) = 0;
  // The size of the link's text in the link's font, as the platform draws it.
  virtual Size LinkTextSize() const = 0;

  // --- The pointer and the hint. Asked only when something changes.
  virtual void ShowPointer(PointerShape /*shape*/) {}
  // A hint box below the pointer, which is at (x, y) in client
  // coordinates; HideHint takes it away.
  virtual void ShowHint(std::string_view /*text*/, int /*x*/, int /*y*/) {}
  virtual void HideHint() {}

  // --- Requests.
  // Opens a web address with the system's default handler; false when it
  // could not be handed over, with `reason` saying why in a few words where
  // the platform can tell.
  virtual bool OpenAddress(std::string_view /*address*/, std::string& /*reason*/) { return false; }
  // Tells the user of an error raised while handling this window's event,
  // the platform's way (a message box, a line on standard error). Must not
  // throw: nothing would be left to report with.
  virtual void ReportError(std::string_view message) noexcept = 0;
};

// A window system: the services, the monitors, the windows and the loop.
class SaverShell : public ShellServices {
 public:
  // The monitors in the system's order, each with the id that names it
  // across a reconfiguration.
  virtual std::vector<DisplayMonitor> Monitors() = 0;
  virtual void SetApplicationTitle(std::string_view title) = 0;
  // Makes a native window at its design size, hidden, whose events go to
  // `model` (still under construction: nothing may be asked of it here).
  // The shell owns the window until DropWindow.
  virtual ShellWindow& NewWindow(WindowModel& model) = 0;
  virtual void DropWindow(ShellWindow& window) = 0;
  // Delivers events until the program is asked to end; display changes
  // (monitors come, go, change their mode or move) go to
  // `windows.MonitorsChanged()`, which is cheap when nothing changed, so
  // that a shell may also call it to poll.
  virtual void RunMessageLoop(MonitorWindows& windows) = 0;
  // Tells the user of an error raised outside any window's event.
  virtual void ReportError(std::string_view message) noexcept = 0;
};

}  // namespace mirvalo
