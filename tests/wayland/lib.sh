# The Wayland shell's end-to-end tests, on top of the Linux saver's (a
# headless sway of their own from the shared library): screenshots with
# grim, keys with wtype and the mouse through mirvalo-vpointer.
# Each test script is run as: bash e2e_NAME.sh MIRVALO DIAL_PROBE VPOINTER

source "$(dirname "${BASH_SOURCE[0]}")/../x11/lib.sh"
VPOINTER="$3"
SHOT=${SHOT:-$WORK/shot.png}

need convert
FAKE_INPUT="${4:-}"
# The sway tests' screenshots and keys; a test on another compositor sets
# COMPOSITOR before it sources this.
[ "${COMPOSITOR:-sway}" != sway ] || need grim wtype
sway_runtime

# shot [OUTPUT]: a screenshot of one output, or of the whole layout.
shot() {
  if [ $# -gt 0 ]; then grim -o "$1" "$SHOT" 2>/dev/null; else grim "$SHOT" 2>/dev/null; fi
}

# start_weston WIDTHxHEIGHT [gl]: weston's headless backend, drawn so that
# weston-screenshooter has pixels to read: by pixman, which reads the
# saver's buffer while it shows it, or by its GL renderer (Mesa's software
# GL here), which copies a buffer and gives it back, as desktops do. It has
# no layer shell and no input devices. WAYLAND_DISPLAY then points at it by
# its path, as the clients keep a runtime directory of their own, and shot
# takes its screenshots.
start_weston() {
  need weston weston-screenshooter
  local socket=wayland-weston log="$WORK/weston.log" renderer=--use-pixman
  [ "${2:-}" != gl ] || renderer=--use-gl
  "${AS_COMPOSITOR_USER[@]}" env -i PATH="$PATH" HOME="$RUNDIR" XDG_RUNTIME_DIR="$RUNDIR" \
    weston --backend=headless-backend.so "$renderer" --width="${1%x*}" --height="${1#*x}" \
    --socket="$socket" --idle-time=0 --debug --no-config >"$log" 2>&1 &
  STARTED+=($!)
  wait_until 20 test -S "$RUNDIR/$socket" || { cat "$log"; skip "weston did not start"; }
  export WAYLAND_DISPLAY=$RUNDIR/$socket
  # weston's screenshots keep the buffers' unused byte as opacity; cut
  # off, every pixel is as shown.
  shot() {
    rm -f "$WORK"/shots/*.png
    mkdir -p "$WORK/shots"
    (cd "$WORK/shots" && timeout 10 weston-screenshooter >/dev/null 2>&1) &&
      convert "$WORK"/shots/*.png -alpha off "$SHOT" 2>/dev/null
  }
}

# start_kwin WIDTH HEIGHT COUNT [lock]: KWin on virtual outputs of this
# size, side by side, drawn in software, with no input devices of the
# machine's and its lock screen off unless "lock" is given (the saver's own
# behaviour is what is tested), on a D-Bus of its own for the screenshots,
# which is its system bus too: logind there is the test's, if any (see
# start_logind). KWin's binary carries a file capability, which a process
# that is not root cannot exec here: a copy without it runs as root. Keys
# and the pointer then go through KDE's fake input, and shot OUTPUT takes a
# screenshot of output number OUTPUT.
start_kwin() {
  need kwin_wayland dbus-run-session
  [ -n "$FAKE_INPUT" ] || skip "no fake-input client (plasma-wayland-protocols)"
  /usr/bin/python3 -c 'import dbus' 2>/dev/null || skip "python3-dbus is not installed"
  [ "$(id -u)" -eq 0 ] || skip "KWin runs as root here"
  cp "$(command -v kwin_wayland)" "$WORK/kwin_wayland"
  local socket=wayland-kwin log="$WORK/kwin.log" lock=(--no-lockscreen)
  [ "${4:-}" != lock ] || lock=()
  KWIN_OUTPUT_W=$1 KWIN_OUTPUT_H=$2
  env -i PATH="$PATH" HOME="$RUNDIR" XDG_RUNTIME_DIR="$RUNDIR" \
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    dbus-run-session -- bash -c 'echo $$ >"$0.pid"; echo "$DBUS_SESSION_BUS_ADDRESS" >"$0"
      export DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS; exec "$@"' "$WORK/kwin.bus" \
    "$WORK/kwin_wayland" --virtual "${lock[@]}" --no-global-shortcuts --width "$1" \
    --height "$2" --output-count "$3" --socket "$socket" >"$log" 2>&1 &
  local runner=$! kwin
  STARTED+=($runner)
  # KWin itself is ended first, at the end of the test, and dbus-run-session
  # then ends its D-Bus daemon and itself: ended at once instead, it would
  # leave both running.
  wait_until 30 test -s "$WORK/kwin.bus.pid" && kwin=$(cat "$WORK/kwin.bus.pid") &&
    AT_EXIT+=("kill $kwin; wait_until 10 eval '! kill -0 $runner 2>/dev/null'")
  wait_until 30 test -S "$RUNDIR/$socket" || { cat "$log"; skip "KWin did not start"; }
  export WAYLAND_DISPLAY=$RUNDIR/$socket
  export DBUS_SESSION_BUS_ADDRESS
  wait_until 10 test -s "$WORK/kwin.bus" || skip "KWin's D-Bus did not start"
  DBUS_SESSION_BUS_ADDRESS=$(cat "$WORK/kwin.bus")
  shot() {  # shot [OUTPUT]: output 0, 1, ... from the left, or all of them
    if [ $# -gt 0 ]; then
      /usr/bin/python3 "$TESTS/kwin_shot.py" $(($1 * KWIN_OUTPUT_W)) 0 "$KWIN_OUTPUT_W" \
        "$KWIN_OUTPUT_H" "$SHOT" 2>/dev/null
    else
      /usr/bin/python3 "$TESTS/kwin_shot.py" 0 0 "$KWIN_OUTPUT_W" "$KWIN_OUTPUT_H" "$SHOT" 2>/dev/null
    fi
  }
  # The pointer and the keyboard, through one fake-input client for the
  # whole test, which vpointer below starts and talks to.
  VPOINTER=$FAKE_INPUT
  keys() { vpointer key "$@"; }
}
TESTS=$(dirname "${BASH_SOURCE[0]}")
# start_logind: the session's logind, as far as KWin's screen locker asks
# it, on KWin's bus, which the test's calls on the system bus then reach.
start_logind() {
  /usr/bin/python3 -c 'from gi.repository import GLib' 2>/dev/null || skip "python3-gi is not installed"
  /usr/bin/python3 "$TESTS/fake_logind.py" "$WORK/logind.ready" >"$WORK/logind.log" 2>&1 &
  STARTED+=($!)
  wait_until 10 test -e "$WORK/logind.ready" || { cat "$WORK/logind.log"; e2e_abort "the test's logind did not start"; }
  export DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS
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

# The second hand of a clock of W x H at the wall clock's second, give or
# take one: the brightest pixel near its point at 0.7 of the radius is light.
second_hand_now() {  # second_hand_now W H (takes a screenshot)
  local t x y now
  now=$(date +%s)
  shot || return 1
  for ((t = now - 1; t <= now; t++)); do
    read -r x y < <("$DIAL_PROBE" "$1" "$2" "$((6 * $(date -d "@$t" +%-S)))" 0.7)
    [ "$(convert "$SHOT" -crop "3x3+$((x - 1))+$((y - 1))" -colorspace gray \
      -format '%[fx:maxima > 0.5]' info: 2>/dev/null)" = 1 ] && return 0
  done
  return 1
}

# One virtual pointer for the whole test, as a mouse stays plugged in:
# vpointer COMMAND... sends it the commands and waits until the compositor
# has them (KWin's fake-input client on KWin, sway's virtual pointer else).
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
# The pointer and the keyboard as the shared library's steps drive them.
pointer_move() { vpointer move "$1" "$2"; }
pointer_click() { vpointer click "$1"; }
pointer_press() { vpointer press "$1"; }
pointer_release() { vpointer release "$1"; }
wheel() { vpointer wheel "$1"; }
keys() {  # keys KEY...: keysym names, shift+NAME with Shift held
  local k args=()
  for k in "$@"; do
    case "$k" in
      shift+*) args+=(-M shift -k "${k#shift+}" -m shift) ;;
      *) args+=(-k "$k") ;;
    esac
  done
  wtype -s 300 "${args[@]}"
}

# On failure, what the saver and the compositors said.
finish_wayland() {
  if [ "$FAILURES" -gt 0 ]; then
    local log
    for log in "$WORK"/*.log; do echo "--- $(basename "$log")"; tail -n 20 "$log"; done
    outputs 2>/dev/null
  fi
  finish
}

# --- Idle daemons and lockers ---
# The swaylocks on this test's sway (a locker that daemonizes is no child
# of the test's), to look at and to end.
lockers() {
  local p
  for p in $(pgrep -x swaylock); do
    { tr '\0' '\n' <"/proc/$p/environ"; } 2>/dev/null | grep -qxF "WAYLAND_DISPLAY=$WAYLAND_DISPLAY" && echo "$p"
  done
}
locker_running() { [ -n "$(lockers)" ]; }
# Unlocking, as far as a test can: the locker ends.
end_lockers() { local p; for p in $(lockers); do kill "$p"; done; wait_until 5 eval '! locker_running'; }
AT_EXIT+=(end_lockers)

# A "mirvalo" on the PATH that runs the saver under test and notes in
# $WORK/events when each run starts and ends ("MS start PID", "MS end PID
# RC"), for an idle daemon to start as the docs say.
saver_on_path() {
  mkdir -p "$WORK/bin"
  cat >"$WORK/bin/mirvalo" <<SCRIPT
#!/bin/sh
echo "\$(date +%s%3N) start \$\$" >>"$WORK/events"
"$MIRVALO" "\$@" 2>>"$WORK/saver.log"
rc=\$?
echo "\$(date +%s%3N) end \$\$ \$rc" >>"$WORK/events"
exit \$rc
SCRIPT
  chmod +x "$WORK/bin/mirvalo"
  : >"$WORK/events"
}
# The time of the Nth start or end in $WORK/events (empty if none).
event_time() { awk -v what="$1" -v n="$2" '$2 == what && ++seen == n { print $1 }' "$WORK/events"; }
events_count() { awk -v what="$1" '$2 == what' "$WORK/events" | wc -l; }
