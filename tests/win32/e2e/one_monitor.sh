#!/usr/bin/env bash
# "/S" on one screen: the clock where the core computes it, the wheel's
# shift and hold both ways, a press that ends the hold, keys and buttons that leave
# the saver running, and Esc that ends it.
source "$(dirname "$0")/lib.sh"

W=1024 H=768
start_xvfb "${W}x${H}"
eval "$(dial $W $H)"  # radius, cx, cy

start_saver /S
wait_for_windows 1 30000
shoot_by "$(now_ms)" 2000
# No window manager runs: the prefix as wine-run makes it lets Wine size
# the window to the monitor itself.
geometry=$(xdotool getwindowgeometry "$(saver_windows | head -n1)" | awk '/Geometry/ { print $2 }')
[ "$geometry" = "${W}x${H}" ] || fail "the saver window is $geometry, not the screen's ${W}x${H}"
expect_clock 0 0 $W $H C0C0C0
log "black screen, clock where the core puts it, date and link"

# The minute hand's direction for a time, and the point at 0.9 of the
# radius: beyond the hour hand's reach, within the minute hand's.
minute_point() {  # EPOCH_SECONDS
  local m s
  read -r m s < <(date -d "@$1" '+%-M %-S')
  dial $W $H "$(awk -v m="$m" -v s="$s" 'BEGIN { printf "%.1f", 6 * m + 0.1 * s }')" 0.9
}
second_hand_near() {  # EPOCH_SECONDS: is the second hand within 4 degrees of the minute hand?
  local m s
  read -r m s < <(date -d "@$1" '+%-M %-S')
  awk -v m="$m" -v s="$s" 'BEGIN { d = (6 * s) - (6 * m + 0.1 * s); if (d < 0) d = -d;
                                   if (d > 180) d = 360 - d; exit !(d < 4) }'
}
wait_for_hub() {  # COLOUR TIMEOUT_MS
  local deadline=$(($(now_ms) + $2))
  while shoot; [ "$(pixel $((cx + 11)) "$cy")" != "$1" ]; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "the hub did not turn $1"
    sleep 0.1
  done
}

# A wheel notch toward the user: 5 minutes on, held, hub green.
xdotool mousemove $((cx + 150)) $((cy + 120))
before=$(date +%s)
xdotool click 5
wait_for_hub 008000 2000
read -r x y < <(minute_point $((before + 300)))
near_colour "$x" "$y" C0C0C0 || fail "the minute hand is not 5 minutes on, at ($x, $y)"
if ! second_hand_near "$before"; then
  read -r x y < <(minute_point "$before")
  near_colour "$x" "$y" 000000 || fail "the minute hand was not painted over at ($x, $y)"
fi
log "wheel notch: hub green, minute hand 5 minutes on"

# A right-button press on the clock: the wall-clock time again, running.
xdotool click 3
wait_for_hub C0C0C0 2000
read -r x y < <(minute_point "$(date +%s)")
near_colour "$x" "$y" C0C0C0 || fail "the minute hand is not back at the wall-clock time"
saver_running || fail "a right click ended the saver"
log "right-button press: hub silver, wall-clock time, still running"

# A wheel notch away from the user: 1 minute back, held, hub green.
before=$(date +%s)
xdotool click 4
wait_for_hub 008000 2000
read -r x y < <(minute_point $((before - 60)))
near_colour "$x" "$y" C0C0C0 || fail "the minute hand is not 1 minute back, at ($x, $y)"
if ! second_hand_near "$before"; then
  read -r x y < <(minute_point "$before")
  near_colour "$x" "$y" 000000 || fail "the minute hand was not painted over at ($x, $y)"
fi
log "wheel notch away: hub green, minute hand 1 minute back"
xdotool click 2
wait_for_hub C0C0C0 2000

xdotool key a
sleep 1
saver_running || fail "a key other than Esc ended the saver"
[ "$(saver_windows | wc -l)" -eq 1 ] || fail "the window went away after a key"
log "key 'a': still running"

xdotool key Escape
wait_for_exit 5000 || fail "Esc did not end the saver within 5 s"
[ "$SAVER_STATUS" = 0 ] || fail "exit code $SAVER_STATUS after Esc"
[ -z "$(saver_windows)" ] || fail "a window is left after Esc"
log "Esc: ended with exit code 0"
