#!/usr/bin/env bash
# Monitors that come, go, change their mode and move while the saver runs:
# after each change every monitor has one window of its own size with its
# own clock, and the saver goes on until Esc.
source "$(dirname "$0")/lib.sh"

start_xorg_dummy
add_mode DUMMY0 1024x768
add_mode DUMMY0 1280x1024
add_mode DUMMY1 800x600
add_mode DUMMY1 640x480

# The outputs that are on, one line each: W H X Y.
outputs() {
  xrandr --query |
    sed -n 's/^DUMMY[0-9]* connected \(primary \)\?\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\).*/\2 \3 \4 \5/p'
}
# The saver windows, one line each: W H X Y.
window_rects() {
  local id
  for id in $(saver_windows); do
    xdotool getwindowgeometry "$id" |
      sed -n 's/.*Position: \([-0-9]*\),\([-0-9]*\).*/\1 \2/p; s/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' |
      paste -sd' ' | awk '{ print $3, $4, $1, $2 }'
  done | sort
}
# A change of the outputs, with the server's monitor list brought up to date.
change() { xrandr "$@"; xrandr --listmonitors >/dev/null; }
windows_fit() { [ "$(window_rects)" = "$(outputs | sort)" ]; }

# Waits until the windows lie exactly on the outputs, then checks the face
# on each monitor.
expect_covered() {  # WHAT
  local deadline=$(($(now_ms) + 10000)) w h ox oy problems
  until windows_fit; do
    saver_running || fail "$1: the saver ended"
    [ "$(now_ms)" -lt "$deadline" ] ||
      fail "$1: windows [$(window_rects | paste -sd,)] for outputs [$(outputs | sort | paste -sd,)]"
    sleep 0.2
  done
  # The clock of a new size is drawn at the next tick.
  sleep 0.6
  shot
  while read -r w h ox oy; do
    problems=$(clock_problems "$ox" "$oy" "$w" "$h" C0C0C0)
    [ -z "$problems" ] || fail "$1, output at $w x $h + $ox + $oy: $(tr '\n' ';' <<<"$problems")"
  done < <(outputs)
  log "$1: $(outputs | wc -l) monitor(s), each covered by a clock of its own size"
}

xrandr --output DUMMY0 --mode m1024x768 --primary --pos 0x0 \
       --output DUMMY1 --mode m800x600 --right-of DUMMY0
# Asking for the monitors brings the server's own list up to date.
xrandr --listmonitors >/dev/null
start_saver /S
wait_for_windows 2 30000
expect_covered "at the start"

change --output DUMMY1 --mode m640x480
expect_covered "the second at 640 x 480"

change --output DUMMY0 --mode m1280x1024 --output DUMMY1 --mode m800x600 --pos 1280x200
expect_covered "the first grown to 1280 x 1024, the second moved"

change --output DUMMY1 --off
expect_covered "the second switched off"

change --output DUMMY1 --mode m800x600 --right-of DUMMY0
expect_covered "the second switched back on"

# The new window takes input like the others: a wheel notch holds the time.
read -r w h ox oy < <(outputs | sed -n 2p)
eval "$(dial "$w" "$h")"
xdotool mousemove $((ox + cx + 60)) $((oy + cy + 60)) click 5
sleep 0.6
shot
problems=$(clock_problems "$ox" "$oy" "$w" "$h" 008000)
[ -z "$problems" ] || fail "a wheel notch on the new window: $(tr '\n' ';' <<<"$problems")"
log "the new window took a wheel notch: its hub is green"

xdotool key Escape
wait_for_exit 5000 || fail "Esc did not end the saver"
[ "$SAVER_STATUS" = 0 ] || fail "exit code $SAVER_STATUS"
log "Esc ended the saver with exit code 0"
