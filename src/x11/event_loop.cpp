/*
 * Drives a client from the X connection and the monotonic clock, on one thread. Each round empties
 * the event queue, runs due work, flushes the requests and only then sleeps.
 */
#include "event_loop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "core/window/tick_schedule.h"
#include "linux/posix_environment.h"

namespace mirvalo::x11 {

void RunEventLoop(Display* display, LoopClient& client) {
  const int fd = ConnectionNumber(display);
  while (!client.Done()) {
    while (XPending(display) > 0 && !client.Done()) {
      XEvent event;
      XNextEvent(display, &event);
      client.HandleEvent(event);
    }
    if (client.Done()) break;
    client.EventsHandled();
    client.RunDue(posix::MonotonicMilliseconds());
    // Xlib buffers requests; unflushed, they could wait out the whole sleep below.
    XFlush(display);
    // Handlers may have read events into the queue while waiting for replies.
    if (client.Done() || QLength(display) > 0) continue;

    // The clock is read again because RunDue() itself takes time.
    const Tick wait = WaitBefore(posix::MonotonicMilliseconds(), client.NextDeadline());
    if (wait <= 0) continue;
    pollfd connection{fd, POLLIN, 0};
    if (poll(&connection, 1, static_cast<int>(wait)) < 0 && errno != EINTR) break;
  }
}

}  // namespace mirvalo::x11
