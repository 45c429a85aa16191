#define _POSIX_C_SOURCE 200809L
#include "command_words.h"

#include <stdio.h>
#include <string.h>

int run_commands(struct wl_display* display, int argc, char** argv, command_runner run,
                 const char* program) {
  if (argc > 1) {
    for (int i = 1; i < argc;) {
      const int used = run(display, argc - i, argv + i);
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
      const int used = run(display, count - i, words + i);
      if (used == 0) {
        fprintf(stderr, "%s: bad command %s\n", program, words[i]);
        break;
      }
      i += used;
    }
    printf("done\n");
    fflush(stdout);
  }
  return 0;
}
