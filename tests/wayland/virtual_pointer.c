/* Drives a pointer on a wlroots compositor for the end-to-end tests, as a
 * person with a mouse would: moves to places in the layout, presses and
 * releases buttons, turns the wheel by notches.
 *
 *   mirvalo-vpointer COMMAND...
 *     move X Y        to (X, Y) in layout coordinates
 *     press|release|click left|right|middle
 *     wheel N         N notches, toward the user when positive
 *     sleep MS
 *
 * With no command it reads them from standard input, one line at a time,
 * and answers each with "done" once the compositor has taken it: one
 * device for the whole test, as a mouse stays plugged in (a seat whose
 * last pointer goes loses its pointer, and the client its pointer focus).
 *
 * Absolute positions are mapped onto the box around every output, which
 * is where the compositor maps a pointer bound to no output; the box is
 * read again before each move, as outputs come and go. Each output's
 * place and size in the layout are xdg-output's: wl_output's own position
 * is 0, 0 on wlroots, and its mode divided by an integer scale is wrong
 * at a fractional one. */
#define _POSIX_C_SOURCE 200809L
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "command_words.h"

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

struct output {
  struct wl_output* proxy;
  struct zxdg_output_v1* xdg;
  uint32_t global;
  int x, y, width, height, scale;
  int logical; /* x, y, width and height are xdg-output's */
};

static struct zwlr_virtual_pointer_manager_v1* manager;
static struct zxdg_output_manager_v1* xdg_outputs;
static struct wl_seat* seat;
static struct output outputs[64];
static int output_count;

static void geometry(void* data, struct wl_output* o, int32_t x, int32_t y, int32_t pw,
                     int32_t ph, int32_t subpixel, const char* make, const char* model,
                     int32_t transform) {
  struct output* out = data;
  (void)o, (void)pw, (void)ph, (void)subpixel, (void)make, (void)model, (void)transform;
  if (out->logical) return;
  out->x = x;
  out->y = y;
}
static void mode(void* data, struct wl_output* o, uint32_t flags, int32_t w, int32_t h,
                 int32_t refresh) {
  struct output* out = data;
  (void)o, (void)refresh;
  if ((flags & WL_OUTPUT_MODE_CURRENT) && !out->logical) out->width = w, out->height = h;
}
static void done(void* data, struct wl_output* o) { (void)data, (void)o; }
static void scale(void* data, struct wl_output* o, int32_t factor) {
  struct output* out = data;
  (void)o;
  if (!out->logical) out->scale = factor > 0 ? factor : 1;
}
static void name(void* data, struct wl_output* o, const char* text) { (void)data, (void)o, (void)text; }
static const struct wl_output_listener output_listener = {geometry, mode, done, scale, name, name};

static void logical_position(void* data, struct zxdg_output_v1* o, int32_t x, int32_t y) {
  struct output* out = data;
  (void)o;
  out->logical = 1, out->scale = 1;
  out->x = x, out->y = y;
}
static void logical_size(void* data, struct zxdg_output_v1* o, int32_t w, int32_t h) {
  struct output* out = data;
  (void)o;
  out->logical = 1, out->scale = 1;
  out->width = w, out->height = h;
}
static void xdg_done(void* data, struct zxdg_output_v1* o) { (void)data, (void)o; }
static void xdg_name(void* data, struct zxdg_output_v1* o, const char* text) {
  (void)data, (void)o, (void)text;
}
static const struct zxdg_output_v1_listener xdg_output_listener = {
    logical_position, logical_size, xdg_done, xdg_name, xdg_name};

static void describe(struct output* out) {
  if (xdg_outputs == NULL || out->proxy == NULL || out->xdg != NULL) return;
  out->xdg = zxdg_output_manager_v1_get_xdg_output(xdg_outputs, out->proxy);
  zxdg_output_v1_add_listener(out->xdg, &xdg_output_listener, out);
}

static void global(void* data, struct wl_registry* registry, uint32_t name,
                   const char* interface, uint32_t version) {
  (void)data, (void)version;
  if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
  } else if (strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
    xdg_outputs = wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface, 2);
    for (int i = 0; i < output_count; ++i) describe(&outputs[i]);
  } else if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL) {
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
  } else if (strcmp(interface, wl_output_interface.name) == 0 && output_count < 64) {
    struct output* out = &outputs[output_count++];
    out->scale = 1;
    out->global = name;
    out->proxy = wl_registry_bind(registry, name, &wl_output_interface, 2);
    wl_output_add_listener(out->proxy, &output_listener, out);
    describe(out);
  }
}
static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data, (void)registry;
  for (int i = 0; i < output_count; ++i) {
    if (outputs[i].global == name && outputs[i].proxy != NULL) {
      if (outputs[i].xdg != NULL) zxdg_output_v1_destroy(outputs[i].xdg);
      outputs[i].xdg = NULL;
      wl_output_destroy(outputs[i].proxy);
      outputs[i].proxy = NULL;
    }
  }
}
static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

static int button_code(const char* name) {
  if (strcmp(name, "left") == 0) return BTN_LEFT;
  if (strcmp(name, "right") == 0) return BTN_RIGHT;
  if (strcmp(name, "middle") == 0) return BTN_MIDDLE;
  return -1;
}

static struct zwlr_virtual_pointer_v1* pointer;

/* The box around every output, in layout coordinates. */
static void layout_box(int* left, int* top, int* right, int* bottom) {
  int first = 1;
  *left = 0, *top = 0, *right = 1, *bottom = 1;
  for (int i = 0; i < output_count; ++i) {
    const struct output* o = &outputs[i];
    if (o->proxy == NULL) continue;
    const int r = o->x + o->width / o->scale, b = o->y + o->height / o->scale;
    if (first || o->x < *left) *left = o->x;
    if (first || o->y < *top) *top = o->y;
    if (first || r > *right) *right = r;
    if (first || b > *bottom) *bottom = b;
    first = 0;
  }
}

/* Runs the command at words[0]; returns how many words it took, 0 for
 * one it does not know. */
static int run(struct wl_display* display, int count, char** words) {
  const char* command = words[0];
  int used = 0;
  if (strcmp(command, "move") == 0 && count >= 3) {
    int left, top, right, bottom;
    wl_display_roundtrip(display);
    layout_box(&left, &top, &right, &bottom);
    const int x = atoi(words[1]) - left, y = atoi(words[2]) - top;
    zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), (uint32_t)x, (uint32_t)y,
                                            (uint32_t)(right - left), (uint32_t)(bottom - top));
    zwlr_virtual_pointer_v1_frame(pointer);
    used = 3;
  } else if ((strcmp(command, "press") == 0 || strcmp(command, "release") == 0 ||
              strcmp(command, "click") == 0) &&
             count >= 2) {
    const int code = button_code(words[1]);
    if (code < 0) return 0;
    if (strcmp(command, "release") != 0) {
      zwlr_virtual_pointer_v1_button(pointer, now_ms(), (uint32_t)code,
                                     WL_POINTER_BUTTON_STATE_PRESSED);
      zwlr_virtual_pointer_v1_frame(pointer);
    }
    if (strcmp(command, "press") != 0) {
      if (strcmp(command, "click") == 0) {
        wl_display_roundtrip(display);
        pause_ms(50);
      }
      zwlr_virtual_pointer_v1_button(pointer, now_ms(), (uint32_t)code,
                                     WL_POINTER_BUTTON_STATE_RELEASED);
      zwlr_virtual_pointer_v1_frame(pointer);
    }
    used = 2;
  } else if (strcmp(command, "wheel") == 0 && count >= 2) {
    const int notches = atoi(words[1]);
    const int step = notches > 0 ? 1 : -1;
    for (int n = 0; n != notches; n += step) {
      /* One notch: 15 units of the axis, as libinput reports a wheel. */
      zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
      zwlr_virtual_pointer_v1_axis_discrete(pointer, now_ms(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                            wl_fixed_from_int(15 * step), step);
      zwlr_virtual_pointer_v1_frame(pointer);
      wl_display_roundtrip(display);
      pause_ms(50);
    }
    used = 2;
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
    fprintf(stderr, "mirvalo-vpointer: no Wayland compositor\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  wl_display_roundtrip(display);
  if (manager == NULL) {
    fprintf(stderr, "mirvalo-vpointer: the compositor has no virtual pointers\n");
    return 1;
  }
  pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
  const int code = run_commands(display, argc, argv, run, "mirvalo-vpointer");
  zwlr_virtual_pointer_v1_destroy(pointer);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return code;
}
