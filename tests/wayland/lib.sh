# Shared by the Wayland end-to-end tests: a headless sway of their own,
# the saver under test, screenshots with grim, keys with wtype and the
# mouse through mirvalo-vpointer. Everything started is ended on exit.
# Each test script is run as: bash e2e_NAME.sh MIRVALO DIAL_PROBE VPOINTER
#
# sway refuses to run as root: as root, the compositors run as the
# unprivileged user mirvalo-e2e (made here if missing) in a runtime
# directory of their own, and the clients connect to their sockets.

source "$(dirname "${BASH_SOURCE[0]}")/../x11/lib.sh"
VPOINTER="$3"
SHOT=${SHOT:-$WORK/shot.png}
E2E_USER=mirvalo-e2e

need sway swaymsg grim wtype convert jq setpriv

# The runtime directory the compositors and the saver share.
RUNDIR="$WORK/run"
mkdir -p "$RUNDIR"
chmod 700 "$RUNDIR"
export XDG_RUNTIME_DIR="$RUNDIR"
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK

as_compositor_user() {  # as_compositor_user COMMAND...: runs it as the user sway runs as
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid="$E2E_USER" --regid="$E2E_USER" --clear-groups -- "$@"
  else
    "$@"
  fi
}

if [ "$(id -u)" -eq 0 ]; then
  id "$E2E_USER" >/dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
      "$E2E_USER" || skip "cannot make the user $E2E_USER for sway"
  chmod 711 "$WORK"
  chown "$E2E_USER" "$RUNDIR"
fi

# start_sway NAME CONFIG_TEXT [ENV=VALUE...]: a sway with this
# configuration; WAYLAND_DISPLAY and SWAYSOCK then point at it. The
# headless backend by default, drawn in software, with no input devices
# of the machine's.
start_sway() {
  local name="$1" config="$WORK/$1.config" log="$WORK/$1.log"; shift
  printf 'xwayland disable\n%s\n' "$1" >"$config"; shift
  chmod 644 "$config"
  local before
  before=$(ls "$RUNDIR" | grep -c '^wayland-[0-9]*$')
  local ipc_before
  ipc_before=$(ls "$RUNDIR" | grep -c '^sway-ipc')
  as_compositor_user env -i PATH="$PATH" HOME="$RUNDIR" XDG_RUNTIME_DIR="$RUNDIR" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "$@" \
    sway -c "$config" >"$log" 2>&1 &
  STARTED+=($!)
  local socket
  socket_of() { socket=$(ls -t "$RUNDIR" | grep '^wayland-[0-9]*$' | head -n1); [ -n "$socket" ] &&
    [ "$(ls "$RUNDIR" | grep -c '^wayland-[0-9]*$')" -gt "$before" ]; }
  wait_until 20 socket_of || { cat "$log"; skip "sway did not start"; }
  export WAYLAND_DISPLAY="$socket"
  wait_until 10 eval '[ "$(ls "$RUNDIR" | grep -c "^sway-ipc")" -gt "$ipc_before" ]' ||
    { cat "$log"; skip "sway did not open its IPC socket"; }
  export SWAYSOCK="$RUNDIR/$(ls -t "$RUNDIR" | grep '^sway-ipc' | head -n1)"
  wait_until 10 swaymsg -t get_outputs >/dev/null 2>&1 || skip "sway does not answer"
}

# The outputs sway has, one line each: NAME X Y WIDTH HEIGHT SCALE (the
# width and height of its mode, in pixels).
outputs() {
  swaymsg -r -t get_outputs | jq -r '.[] | select(.active) |
    "\(.name) \(.rect.x) \(.rect.y) \(.current_mode.width) \(.current_mode.height) \(.scale)"'
}

# shot [OUTPUT]: a screenshot of one output, or of the whole layout.
shot() {
  if [ $# -gt 0 ]; then grim -o "$1" "$SHOT" 2>/dev/null; else grim "$SHOT" 2>/dev/null; fi
}

# The clock on one output, checked as on X11 against the core's geometry.
output_clock_drawn() {  # output_clock_drawn OUTPUT W H
  local cx cy r mx my0 my1
  read -r cx cy r mx my0 my1 < <("$DIAL_PROBE" "$2" "$3")
  shot "$1" && pixel_near "$mx" $(((my0 + my1) / 2)) "$SILVER"
}
# The same, at the size the output has when looked at: a nested sway's
# outputs are windows that the outer one may still be tiling.
output_clock_drawn_now() {  # output_clock_drawn_now OUTPUT
  local name x y w h scale
  read -r name x y w h scale < <(outputs | grep "^$1 ")
  [ -n "${w:-}" ] && output_clock_drawn "$1" "$w" "$h"
}
output_hub_is() {  # output_hub_is OUTPUT W H COLOUR
  local cx cy rest
  read -r cx cy rest < <("$DIAL_PROBE" "$2" "$3")
  shot "$1" && [ "$(pixel $((cx + 6)) "$cy")" = "$4" ]
}

# One virtual pointer for the whole test, as a mouse stays plugged in:
# vpointer COMMAND... sends it the commands and waits until sway has them.
VPOINTER_PID=""
vpointer() {
  if [ -z "$VPOINTER_PID" ]; then
    coproc VP { "$VPOINTER"; }
    VPOINTER_PID=$VP_PID
    STARTED+=($VPOINTER_PID)
  fi
  local line
  echo "$*" >&"${VP[1]}"
  read -r -t 20 line <&"${VP[0]}"
}
key() { wtype -s 300 "$@"; }

# On failure, what the saver and the compositors said.
finish_wayland() {
  if [ "$FAILURES" -gt 0 ]; then
    local log
    for log in "$WORK"/*.log; do echo "--- $(basename "$log")"; tail -n 20 "$log"; done
    outputs 2>/dev/null
  fi
  finish
}
