// Keeps one CPU from halting, at the lowest priority there is: any program
// that wakes takes the CPU from it at once. On a virtual machine a wake
// that finds its virtual CPU halted pays for the host bringing it back,
// and that cost lands on whichever program woke, at random; with every CPU
// kept awake, what is measured is each program's own work.
#include <sched.h>

#include <cstdio>

#include <immintrin.h>

int main() {
  const sched_param lowest{0};
  if (sched_setscheduler(0, SCHED_IDLE, &lowest) != 0) {
    std::perror("idle_spinner: SCHED_IDLE");
    return 1;
  }
  // A pause between tries leaves a sibling hyperthread its share.
  for (;;) _mm_pause();
}
