// Splits arguments or input lines into words and lets `run_one` consume them from the front, each
// returned count moving the position on until the words run out or a zero count stops them.
#define _POSIX_C_SOURCE 200809L
#include "command_words.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

void pause_ms(long ms) {
  // The nanosecond field must stay below one billion, so whole seconds are split off: 1500 becomes
  // 1 s and 500000000 ns.
  struct timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&ts, NULL);
}

// A pause between steps: what the compositor was sent before it is taken
// first, and the step after it goes out as a command of its own would.
static int run_one(struct wl_display* display, int count, char** words, command_runner run) {
  if (strcmp(words[0], "sleep") != 0 || count < 2) return run(display, count, words);
  wl_display_roundtrip(display);
  pause_ms(atol(words[1]));
  wl_display_roundtrip(display);
  pause_ms(50);
  return 2;
}

int run_commands(struct wl_display* display, int argc, char** argv, command_runner run,
                 const char* program) {
  if (argc > 1) {
    for (int i = 1; i < argc;) {
      const int used = run_one(display, argc - i, argv + i, run);
      if (used == 0) {
        fprintf(stderr, "%s: bad command %s\n", program, argv[i]);
        return 2;
      }
      i += used;
    }
    return 0;
  }
  char line[1024];
  while (fgets(line, sizeof line, stdin) != NULL) {
    char* words[64];
    int count = 0;
    for (char* w = strtok(line, " \t\n"); w != NULL && count < 64; w = strtok(NULL, " \t\n"))
      words[count++] = w;
    for (int i = 0; i < count;) {
      const int used = run_one(display, count - i, words + i, run);
      if (used == 0) {
        fprintf(stderr, "%s: bad command %s\n", program, words[i]);
        break;
      }
      i += used;
    }
    // An empty line or one cut short by a bad command is answered too; without the flush, piped
    // output would stay buffered and the waiting test would hang.
    printf("done\n");
    fflush(stdout);
  }
  return 0;
}
