/* The command reading that the tests' input clients share. */
#pragma once
#include <wayland-client.h>

/* Waits this many milliseconds. */
void pause_ms(long ms);

/* Runs one command from the front of `words`; says how many words it took,
 * or 0 when the first is no command. */
typedef int (*command_runner)(struct wl_display* display, int count, char** words);

/* Runs the commands given as arguments (and "sleep MS", which every
 * client takes) or, with none, line by line from
 * standard input, answering each line with "done" once `run` has taken it,
 * so that a test can wait for each step. Returns the program's exit code:
 * 2 for a command that is not one, named on standard error with `program`. */
int run_commands(struct wl_display* display, int argc, char** argv, command_runner run,
                 const char* program);
