/* Drives KWin's pointer and keyboard for the end-to-end tests through
 * KDE's fake-input protocol, as a person with a mouse and a keyboard would.
 *
 *   mirvalo-fakeinput COMMAND...
 *     move X Y        to (X, Y) in layout coordinates
 *     press|release|click left|right|middle
 *     wheel N         N notches, toward the user when positive
 *     key NAME...     taps keys: Escape, Left, F1, a..z, shift+NAME
 *     sleep MS
 *
 * With no command it reads them from standard input, one line at a time,
 * and answers each with "done" once the compositor has taken it.
 * KWin offers the protocol only to clients it trusts; the tests' KWin is
 * started with its permission checks off. */
#define _POSIX_C_SOURCE 200809L
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "command_words.h"

#include "fake-input-client-protocol.h"

static struct org_kde_kwin_fake_input* input;

static void global(void* data, struct wl_registry* registry, uint32_t name,
                   const char* interface, uint32_t version) {
  (void)data;
  if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
    input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}
static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data, (void)registry, (void)name;
}
static const struct wl_registry_listener registry_listener = {global, global_remove};

static int button_code(const char* name) {
  if (strcmp(name, "left") == 0) return BTN_LEFT;
  if (strcmp(name, "right") == 0) return BTN_RIGHT;
  if (strcmp(name, "middle") == 0) return BTN_MIDDLE;
  return -1;
}

/* The evdev code of a key by its keysym name, on a US layout. */
static int key_code(const char* name) {
  static const struct {
    const char* name;
    int code;
  } named[] = {{"Escape", KEY_ESC}, {"Left", KEY_LEFT},   {"Right", KEY_RIGHT},
               {"F1", KEY_F1},      {"Return", KEY_ENTER}, {"space", KEY_SPACE}};
  static const int letters[26] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I,
                                  KEY_J, KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R,
                                  KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
  for (size_t i = 0; i < sizeof named / sizeof named[0]; ++i)
    if (strcmp(name, named[i].name) == 0) return named[i].code;
  if (strlen(name) == 1 && name[0] >= 'a' && name[0] <= 'z') return letters[name[0] - 'a'];
  return -1;
}

static void key(struct wl_display* display, int code, int pressed) {
  org_kde_kwin_fake_input_keyboard_key(input, (uint32_t)code,
                                       pressed ? WL_KEYBOARD_KEY_STATE_PRESSED
                                               : WL_KEYBOARD_KEY_STATE_RELEASED);
  wl_display_roundtrip(display);
  pause_ms(30);
}

/* Runs the command at words[0]; returns how many words it took, 0 for
 * one it does not know. */
static int run(struct wl_display* display, int count, char** words) {
  const char* command = words[0];
  int used = 0;
  if (strcmp(command, "move") == 0 && count >= 3) {
    org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_int(atoi(words[1])),
                                                    wl_fixed_from_int(atoi(words[2])));
    used = 3;
  } else if ((strcmp(command, "press") == 0 || strcmp(command, "release") == 0 ||
              strcmp(command, "click") == 0) &&
             count >= 2) {
    const int code = button_code(words[1]);
    if (code < 0) return 0;
    if (strcmp(command, "release") != 0)
      org_kde_kwin_fake_input_button(input, (uint32_t)code, WL_POINTER_BUTTON_STATE_PRESSED);
    if (strcmp(command, "click") == 0) {
      wl_display_roundtrip(display);
      pause_ms(50);
    }
    if (strcmp(command, "press") != 0)
      org_kde_kwin_fake_input_button(input, (uint32_t)code, WL_POINTER_BUTTON_STATE_RELEASED);
    used = 2;
  } else if (strcmp(command, "wheel") == 0 && count >= 2) {
    const int notches = atoi(words[1]);
    const int step = notches > 0 ? 1 : -1;
    for (int n = 0; n != notches; n += step) {
      /* One notch: 15 units of the axis, as libinput reports a wheel. */
      org_kde_kwin_fake_input_axis(input, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                   wl_fixed_from_int(15 * step));
      wl_display_roundtrip(display);
      pause_ms(50);
    }
    used = 2;
  } else if (strcmp(command, "key") == 0 && count >= 2) {
    for (used = 1; used < count; ++used) {
      const char* name = words[used];
      const int shift = strncmp(name, "shift+", 6) == 0;
      const int code = key_code(shift ? name + 6 : name);
      if (code < 0) break;
      if (shift) key(display, KEY_LEFTSHIFT, 1);
      key(display, code, 1);
      key(display, code, 0);
      if (shift) key(display, KEY_LEFTSHIFT, 0);
    }
    if (used == 1) return 0;
  } else {
    return 0;
  }
  wl_display_roundtrip(display);
  pause_ms(50);
  return used;
}

int main(int argc, char** argv) {
  struct wl_display* display = wl_display_connect(NULL);
  if (display == NULL) {
    fprintf(stderr, "mirvalo-fakeinput: no Wayland compositor\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (input == NULL) {
    fprintf(stderr, "mirvalo-fakeinput: the compositor offers no fake input (version 4)\n");
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(input, "mirvalo-fakeinput", "end-to-end tests");
  const int code = run_commands(display, argc, argv, run, "mirvalo-fakeinput");
  org_kde_kwin_fake_input_destroy(input);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return code;
}
