#pragma once
#include "xlib.h"

#include "core/window/ticks.h"

namespace mirvalo::x11 {

// What the loop serves: X events, and timers that fall due.
class LoopClient {
 public:
  virtual ~LoopClient() = default;
  virtual void HandleEvent(const XEvent& event) = 0;
  // Called once the queued events are handled, before the loop sleeps.
  virtual void EventsHandled() {}
  // The earliest moment (monotonic milliseconds) at which RunDue has work.
  virtual Tick NextDeadline() const = 0;
  virtual void RunDue(Tick now) = 0;
  virtual bool Done() const = 0;
};

// Runs on the one thread until the client is done: handles every queued
// event, runs what has fallen due, and sleeps in poll() on the connection
// until the next event or deadline. A lost connection goes to Xlib's I/O
// error handler.
void RunEventLoop(Display* display, LoopClient& client);

}  // namespace mirvalo::x11
