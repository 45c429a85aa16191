#!/usr/bin/env bash
# Two monitors, side by side, left of the primary (negative coordinates
# for Wine) and one above the other: each is covered by a window with its
# own clock, and Esc in either window ends both.
source "$(dirname "$0")/lib.sh"

start_xorg_dummy
# DUMMY0, the primary, at 1024 x 768; DUMMY1 at 800 x 600.
add_mode DUMMY0 1024x768
add_mode DUMMY1 800x600

# Geometry of an output in X's coordinates: W H X Y.
output_geometry() {
  xrandr --query | sed -n "s/^$1 connected \(primary \)\?\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\).*/\2 \3 \4 \5/p"
}

check_layout() {  # RELATION ESC_ON_OUTPUT
  local relation=$1 escOn=$2 w h ox oy problems cx cy radius output id
  xrandr --output DUMMY0 --mode m1024x768 --primary --pos 0x0 \
         --output DUMMY1 --mode m800x600 "$relation" DUMMY0
  # Asking for the monitors also brings the server's own list up to date,
  # which Wine reads without asking for a fresh one.
  xrandr --listmonitors | sed "s/^/[$TEST_NAME] $relation: /"
  start_saver /S
  wait_for_windows 2 30000
  shot_by "$(now_ms)" 2000
  for output in DUMMY0 DUMMY1; do
    read -r w h ox oy < <(output_geometry $output)
    problems=$(clock_problems "$ox" "$oy" "$w" "$h" C0C0C0)
    [ -z "$problems" ] || fail "$relation, $output at $w x $h + $ox + $oy: $(tr '\n' ';' <<<"$problems")"
  done
  for id in $(saver_windows); do
    xdotool getwindowgeometry "$id" | tr '\n' ' '
    echo
  done | sed "s/^/[$TEST_NAME] $relation: /"

  # A right-button press activates the window without ending the saver.
  read -r w h ox oy < <(output_geometry "$escOn")
  eval "$(dial "$w" "$h")"
  xdotool mousemove $((ox + cx + 60)) $((oy + cy + 60)) click 3
  sleep 0.5
  xdotool key Escape
  wait_for_exit 5000 || fail "$relation: Esc on $escOn did not end the saver"
  [ "$SAVER_STATUS" = 0 ] || fail "$relation: exit code $SAVER_STATUS"
  [ -z "$(saver_windows)" ] || fail "$relation: a window is left after Esc"
  log "$relation: both monitors covered with their own clocks; Esc on $escOn ended both"
  # Wine reads the monitors when its server starts.
  wineserver -k 2>/dev/null || true
  wineserver -w
}

check_layout --right-of DUMMY1
check_layout --left-of DUMMY0
check_layout --above DUMMY1
